/*
 * Checks the record of layout settings that goes with a child: its defaults, setters and copying.
 * The setters follow one rule, tested through a table of function pairs: a new value is stored and
 * raises the changed event once, and a repeated one does nothing. Positions are a special case
 * because they carry a separate flag for being set, and NaN is another because it is refused. A
 * copy has the same values but does not notify the listeners of its source.
 */
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

#include "LayoutTestCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Zolva::Core::Align;
using Zolva::Layout::CLayoutOptions;
using Zolva::Layout::ILayoutOptions;
using ZolvaTest::CEventCounter;

// An unset position reads 0, so only the flag tells it from a position set to 0; an unset ratio
// reads -1 instead.
TEST(CLayoutOptions, StartsCenteredWithoutPositionRatiosOrFlex)
{
    const CLayoutOptions options;
    EXPECT_EQ(HAlignCenter, options.GetHAlign());
    EXPECT_EQ(VAlignCenter, options.GetVAlign());
    EXPECT_FALSE(options.IsHPositionSet());
    EXPECT_FALSE(options.IsVPositionSet());
    EXPECT_EQ(0, options.GetHPosition());
    EXPECT_EQ(0, options.GetVPosition());
    EXPECT_EQ(-1.0f, options.GetWidthRatio());
    EXPECT_EQ(-1.0f, options.GetHeightRatio());
    EXPECT_EQ(0.0f, options.GetFlex());
}

// Each setter notifies when it stores a new value and only then; the same value again changes nothing.
TEST(CLayoutOptions, SettersNotifyOnlyChanges)
{
    const struct
    {
        const char* name;
        // The value must differ from the default, or the first call would already count as a
        // repeat and raise no event.
        std::function<void(ILayoutOptions&)> set;
        std::function<bool(const ILayoutOptions&)> stored;
    } setters[] = {
        {"h align", [](ILayoutOptions& o) { o.SetHAlign(HAlignRight); },
         [](const ILayoutOptions& o) { return o.GetHAlign() == HAlignRight; }},
        {"v align", [](ILayoutOptions& o) { o.SetVAlign(VAlignTop); },
         [](const ILayoutOptions& o) { return o.GetVAlign() == VAlignTop; }},
        {"h position", [](ILayoutOptions& o) { o.SetHPosition(7); },
         [](const ILayoutOptions& o) { return o.IsHPositionSet() && o.GetHPosition() == 7; }},
        {"v position", [](ILayoutOptions& o) { o.SetVPosition(-3); },
         [](const ILayoutOptions& o) { return o.IsVPositionSet() && o.GetVPosition() == -3; }},
        {"width ratio", [](ILayoutOptions& o) { o.SetWidthRatio(0.25f); },
         [](const ILayoutOptions& o) { return o.GetWidthRatio() == 0.25f; }},
        {"height ratio", [](ILayoutOptions& o) { o.SetHeightRatio(0.5f); },
         [](const ILayoutOptions& o) { return o.GetHeightRatio() == 0.5f; }},
        {"flex", [](ILayoutOptions& o) { o.SetFlex(2.0f); },
         [](const ILayoutOptions& o) { return o.GetFlex() == 2.0f; }},
    };
    for (const auto& setter : setters)
    {
        // A fresh record for each setter starts from the defaults and ties the count to that
        // setter.
        CLayoutOptions options;
        CEventCounter changes(options.GetChangedEvent());
        setter.set(options);
        EXPECT_TRUE(setter.stored(options)) << setter.name;
        EXPECT_EQ(1, changes.Take()) << setter.name;
        setter.set(options);
        EXPECT_EQ(0, changes.Take()) << setter.name;
    }
}

// A position equal to the stored value but not yet set still sets the flag (and notifies).
TEST(CLayoutOptions, PositionZeroSetsTheFlagOnce)
{
    // Comparing values alone would miss this case, as 0 is what an unset position already reads.
    // The four calls give two events, one for each axis.
    CLayoutOptions options;
    CEventCounter changes(options.GetChangedEvent());
    options.SetHPosition(0);
    options.SetHPosition(0);
    options.SetVPosition(0);
    options.SetVPosition(0);
    EXPECT_TRUE(options.IsHPositionSet());
    EXPECT_TRUE(options.IsVPositionSet());
    EXPECT_EQ(2, changes.Take());
}

// NaN compares unequal to every value, itself included, so a plain test for a change would take it
// as new on each call. The setters drop it and keep the old value without an event.
TEST(CLayoutOptions, NaNIsNeverStored)
{
    CLayoutOptions options;
    CEventCounter changes(options.GetChangedEvent());
    options.SetFlex(std::nanf(""));
    options.SetWidthRatio(std::nanf(""));
    options.SetHeightRatio(std::nanf(""));
    EXPECT_EQ(0.0f, options.GetFlex());
    EXPECT_EQ(-1.0f, options.GetWidthRatio());
    EXPECT_EQ(-1.0f, options.GetHeightRatio());
    EXPECT_EQ(0, changes.Take());
}

TEST(CLayoutOptions, CopyTakesTheValuesButNotTheListeners)
{
    CLayoutOptions options;
    options.SetHAlign(HAlignLeft);
    options.SetVAlign(VAlignBottom);
    options.SetVPosition(4);
    options.SetWidthRatio(0.75f);
    options.SetFlex(1.5f);
    // Attached after the source is filled, so the setter calls above are not counted.
    CEventCounter changes(options.GetChangedEvent());
    CLayoutOptions copy(options);
    EXPECT_EQ(HAlignLeft, copy.GetHAlign());
    EXPECT_EQ(VAlignBottom, copy.GetVAlign());
    // The horizontal position and the height ratio were left alone and must stay unset in the
    // copy.
    EXPECT_FALSE(copy.IsHPositionSet());
    EXPECT_TRUE(copy.IsVPositionSet());
    EXPECT_EQ(4, copy.GetVPosition());
    EXPECT_EQ(0.75f, copy.GetWidthRatio());
    EXPECT_EQ(-1.0f, copy.GetHeightRatio());
    EXPECT_EQ(1.5f, copy.GetFlex());
    // Changing the copy must neither reach the source's listener nor alter the source, whose flex
    // stays 1.5.
    copy.SetFlex(3.0f);
    EXPECT_EQ(0, changes.Take());
    EXPECT_EQ(1.5f, options.GetFlex());
}
