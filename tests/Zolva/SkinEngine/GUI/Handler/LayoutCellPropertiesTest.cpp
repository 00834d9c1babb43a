// The geometry attributes of a layout cell and its fifteen published geometry properties.

#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace SkinUITest;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::C2DVector;
using Zolva::Layout::CGroupLayoutCell;
using ZolvaTest::CEventLog;

namespace {

namespace Align = Zolva::Core::Align;

// A cell of 50 x 20 with margins 3 and 4, second in a row after a sibling 20 wide.
class LayoutCellProperties : public ElementPropertiesFixture
{
protected:
    // Builds a horizontal row by hand, with no skin file: the sibling first, then the cell under
    // test. Tests pass attributes to the cell through Parse(), then read the cell directly or
    // through its published properties, so both sides can be compared. After the layout pass the
    // cell starts at x = 20, the width of the sibling, which is the value h_position is expected
    // to show.
    LayoutCellProperties()
        : m_Row(Keep(new CGroupLayoutCell(0, 0, 0, 0, 0, Zolva::Layout::LayoutHorizontal))),
          m_Sibling(Keep(new CGroupLayoutCell(0, 0, 0, 0, 0, Zolva::Layout::LayoutHorizontal))),
          m_Cell(Keep(new CGroupLayoutCell(0, 0, 3, 4, 0, Zolva::Layout::LayoutHorizontal)))
    {
        // Locked sizes keep the layout from shrinking these empty cells, so the expected width of
        // 50, height of 20 and position of 20 stay exact.
        m_Sibling.LockSize(C2DSize(20, 10));
        m_Cell.LockSize(C2DSize(50, 20));
        m_Row.AddCell(&m_Sibling, Zolva::Layout::CLayoutOptions(), 0);
        m_Row.AddCell(&m_Cell, Zolva::Layout::CLayoutOptions(), 0);
        m_Row.Relayout(C2DPoint(0, 0));
    }

    // Applies the attributes to m_Cell as if its element had been read. The result is false when a
    // property could not be published, although the cell may already have changed by then.
    bool Parse(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        return m_Handler.GetElementProperties().ParseLayoutCellAttributes(m_Cell, Attributes(values));
    }

    CGroupLayoutCell& m_Row;
    CGroupLayoutCell& m_Sibling;
    CGroupLayoutCell& m_Cell;
};

// Each suffix follows the element's id and a dot, as in box.h_margin. The margin limits
// min_h_margin and max_h_margin are attributes but not properties, so they are not listed.
const char* const kCellSuffixes[] = {"h_margin",   "v_margin",  "internal_h_align", "internal_v_align", "display",
                                     "width",      "height",    "min_width",        "min_height",       "max_width",
                                     "max_height", "h_position", "v_position",      "h_offset",         "v_offset"};

} // namespace

TEST_F(LayoutCellProperties, WithoutIdTheDefaultsApplyAndNothingIsPublished)
{
    // Everything is asked for, so a property that is absent is absent because of the id and not
    // because no one wanted it.
    Require("*");
    // Each setting is moved away from its default first. Otherwise the checks below would also
    // pass if parsing left the cell untouched.
    m_Cell.SetAlign(CGroupLayoutCell::Alignment(Align::HAlignRight, Align::VAlignTop));
    m_Cell.SetVisible(false);
    m_Cell.SetOffset(C2DVector(5, 6));
    m_Cell.SetMinSize(C2DSize(1, 2));
    m_Cell.SetMaxSize(C2DSize(100, 200));
    // The casts give both items one type, since a list of a string literal and a bare nullptr has
    // no common type to deduce. The null entry stands for leaving the id attribute out.
    for (const char* id : {static_cast<const char*>(""), static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(id ? "empty id" : "no id");
        EXPECT_TRUE(id ? Parse({{"id", id}}) : Parse({}));
        EXPECT_EQ(Align::HAlignCenter, m_Cell.GetHAlign());
        EXPECT_EQ(Align::VAlignCenter, m_Cell.GetVAlign());
        EXPECT_TRUE(m_Cell.IsVisible());
        EXPECT_EQ(C2DVector(0, 0), m_Cell.GetOffset());
        EXPECT_EQ(C2DSize(-1, -1), m_Cell.GetMinSize());
        EXPECT_EQ(C2DSize(-1, -1), m_Cell.GetMaxSize());
    }
    // With an empty id the name would begin with the dot, as in .h_margin.
    for (const char* suffix : kCellSuffixes)
        EXPECT_FALSE(Has((std::string(".") + suffix).c_str())) << "no property without an owner";
}

TEST_F(LayoutCellProperties, TheAttributesAreReadExactly)
{
    struct Case
    {
        const char* internalH;
        const char* internalV;
        const char* display;
        Align::EHAlign h;
        Align::EVAlign v;
        bool visible;
    };
    // Only the exact text false hides the cell; False, no and an empty text leave it visible. An
    // alignment word of the wrong axis or in the wrong case falls back to the centre.
    const Case cases[] = {
        {"left", "top", "false", Align::HAlignLeft, Align::VAlignTop, false},
        {"right", "bottom", "False", Align::HAlignRight, Align::VAlignBottom, true},
        {"center", "center", "no", Align::HAlignCenter, Align::VAlignCenter, true},
        {"top", "left", "", Align::HAlignCenter, Align::VAlignCenter, true},
        {"Left", "TOP", "true", Align::HAlignCenter, Align::VAlignCenter, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.internalH) + " " + c.internalV + " " + c.display);
        // The numbers do not change between the cases. 7px is read as 7, while a min_height of x
        // has no digits and gives -1, meaning no minimum.
        EXPECT_TRUE(Parse({{"internal_h_align", c.internalH}, {"internal_v_align", c.internalV},
                           {"display", c.display}, {"h_offset", "-4"}, {"v_offset", "7px"},
                           {"min_width", "10"}, {"min_height", "x"}, {"max_width", "300"}, {"max_height", "400"}}));
        EXPECT_EQ(c.h, m_Cell.GetHAlign());
        EXPECT_EQ(c.v, m_Cell.GetVAlign());
        EXPECT_EQ(c.visible, m_Cell.IsVisible());
        EXPECT_EQ(C2DVector(-4, 7), m_Cell.GetOffset());
        EXPECT_EQ(C2DSize(10, -1), m_Cell.GetMinSize());
        EXPECT_EQ(C2DSize(300, 400), m_Cell.GetMaxSize());
    }
}

TEST_F(LayoutCellProperties, AnIdPublishesTheFifteenProperties)
{
    Require("*");
    // The two margin limits set the range of the h_margin property alone; v_margin keeps its range
    // of -100 to 100.
    ASSERT_TRUE(Parse({{"id", "box"}, {"min_h_margin", "-5"}, {"max_h_margin", "50"}, {"internal_h_align", "left"},
                       {"min_width", "8"}, {"max_height", "90"}}));
    m_Row.Relayout(C2DPoint(0, 0));
    struct Case
    {
        const char* suffix;
        const char* name;
        bool writable;
        int type;
        double min, max, defaultValue;
        double textValue;
        const char* text;
    };
    // The defaults come from the cell as it stands after parsing: 50 from the locked width, 8 from
    // min_width, 20 from the layout. Alignments are numbered 0 to 2, so the centred vertical
    // alignment is 1 and left is 0. The two text columns check how a value is displayed, for
    // example 2 as right.
    const Case cases[] = {
        {"h_margin", "H Margin", true, 1, -5, 50, 3, 12, "12"},
        {"v_margin", "V Margin", true, 1, -100, 100, 4, 12, "12"},
        {"internal_h_align", "Internal H-Align", true, 1, 0, 2, 0, 2, "right"},
        {"internal_v_align", "Internal V-Align", true, 1, 0, 2, 1, 0, "top"},
        {"display", "Display", true, 0, 0, 1, 1, 0, "false"},
        {"width", "Width", true, 1, 0, INT_MAX, 50, 12, "12"},
        {"height", "Height", true, 1, 0, INT_MAX, 20, 12, "12"},
        {"min_width", "Min Width", true, 1, -1, INT_MAX, 8, 12, "12"},
        {"min_height", "Min Height", true, 1, -1, INT_MAX, -1, 12, "12"},
        {"max_width", "Max Width", true, 1, -1, INT_MAX, -1, 12, "12"},
        {"max_height", "Max Height", true, 1, -1, INT_MAX, 90, 12, "12"},
        {"h_position", "H Position", false, 1, 0, INT_MAX, 20, 12, "12"},
        {"v_position", "V Position", false, 1, 0, INT_MAX, 0, 12, "12"},
        {"h_offset", "Horizontal Offset", true, 1, -INT_MAX, INT_MAX, 0, -12, "-12"},
        {"v_offset", "Vertical Offset", true, 1, -INT_MAX, INT_MAX, 0, 12, "12"},
    };
    for (const Case& c : cases)
    {
        const std::string id = std::string("box.") + c.suffix;
        SCOPED_TRACE(id);
        IConstCaptureParam* param = ConstParam(id.c_str());
        ASSERT_NE(nullptr, param);
        // Param() finds writable properties only, so it has to return null for the two positions,
        // which belong to the layout.
        EXPECT_EQ(c.writable, Param(id.c_str()) != nullptr);
        EXPECT_STREQ(c.name, param->GetInfo().GetName());
        EXPECT_EQ(c.type, param->GetInfo().GetType());
        EXPECT_EQ(c.min, param->GetInfo().GetMin());
        EXPECT_EQ(c.max, param->GetInfo().GetMax());
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefaultValue());
        EXPECT_EQ(c.defaultValue, param->GetValue());
        EXPECT_EQ(c.text, Text(*param, c.textValue));
    }
}

TEST_F(LayoutCellProperties, WritesReachTheCellUnclamped)
{
    Require("*");
    ASSERT_TRUE(Parse({{"id", "box"}}));
    // The fraction is cut off, so 12.9 becomes 12. The write also locks the width.
    Param("box.width")->SetValue(12.9);
    EXPECT_EQ(12, m_Cell.GetSize().GetWidth());
    EXPECT_TRUE(m_Cell.IsWidthLocked());

    // Cutting goes toward zero: -3.7 gives -3, where rounding down would give -4.
    Param("box.h_offset")->SetValue(-3.7);
    EXPECT_EQ(C2DVector(-3, 0), m_Cell.GetOffset()) << "below the Part's old minimum of 0";
    Param("box.v_offset")->SetValue(8);
    EXPECT_EQ(C2DVector(-3, 8), m_Cell.GetOffset()) << "the other member goes back unchanged";

    // The minimum height is set on the cell itself, so the write to min_width below has to take
    // the 6 from the cell's current state and not from an older copy.
    m_Cell.SetMinSize(C2DSize(5, 6));
    Param("box.min_width")->SetValue(9);
    EXPECT_EQ(C2DSize(9, 6), m_Cell.GetMinSize());
    Param("box.min_width")->SetValue(-1);
    EXPECT_EQ(C2DSize(-1, 6), m_Cell.GetMinSize()) << "no minimum width";
    Param("box.max_height")->SetValue(70.5);
    EXPECT_EQ(C2DSize(-1, 70), m_Cell.GetMaxSize());

    Param("box.display")->SetValue(0);
    EXPECT_FALSE(m_Cell.IsVisible());
    // Display is a test against zero and is not cut to an integer first, so 0.5 still shows the
    // cell.
    Param("box.display")->SetValue(0.5);
    EXPECT_TRUE(m_Cell.IsVisible());

    // 500 lies outside the property's range of -100 to 100 and reaches the cell as it is. The
    // range describes the property but does not limit a write.
    Param("box.h_margin")->SetValue(500);
    EXPECT_EQ(500, m_Cell.GetHMargin());
    Param("box.internal_v_align")->SetValue(2.2);
    EXPECT_EQ(Align::VAlignBottom, m_Cell.GetVAlign());
}

TEST_F(LayoutCellProperties, TheWidthIsFixedEvenWhenUnchangedAndTheHeightStaysAutomatic)
{
    // This cell has no locked size, unlike m_Cell, so both of its dimensions start out automatic.
    CGroupLayoutCell& free = Keep(new CGroupLayoutCell(0, 0, 0, 0, 0, Zolva::Layout::LayoutHorizontal));
    free.Relayout(C2DPoint(0, 0));
    Require("*");
    ASSERT_TRUE(m_Handler.GetElementProperties().ParseLayoutCellAttributes(free, Attributes({{"id", "free"}})));
    ICaptureParam& width = *Param("free.width");
    CEventLog log;
    log.Watch(width.GetValueChangedEvent(), "width");
    // Writing the width the cell already has still turns it from automatic to fixed. Code that
    // skipped equal values would lose that.
    width.SetValue(free.GetSize().GetWidth());
    EXPECT_TRUE(free.IsWidthLocked());
    EXPECT_FALSE(free.IsHeightLocked());
    EXPECT_EQ("", log.Take()) << "the size did not change: the cell notifies nothing";
    width.SetValue(33);
    EXPECT_EQ("width ", log.Take()) << "through the cell's size event";
    EXPECT_EQ(33.0, width.GetValue());
}

TEST_F(LayoutCellProperties, PositionsFollowTheLayoutAndMarginsOnlyTheirOwnWrites)
{
    Require("*");
    ASSERT_TRUE(Parse({{"id", "box"}}));
    IConstCaptureParam& hPosition = *ConstParam("box.h_position");
    ICaptureParam& hMargin = *Param("box.h_margin");
    ICaptureParam& height = *Param("box.height");
    CEventLog log;
    // Watching begins after parsing, so the log holds only what the steps below cause. Take()
    // returns the names and empties the log.
    log.Watch(hPosition.GetValueChangedEvent(), "h_position");
    log.Watch(hMargin.GetValueChangedEvent(), "h_margin");
    log.Watch(height.GetValueChangedEvent(), "height");

    // The sibling grows from 20 to 35, which pushes the cell's left edge from 20 to 35 at the next
    // layout pass.
    m_Sibling.LockWidth(35);
    m_Row.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(35.0, hPosition.GetValue());
    EXPECT_EQ("h_position ", log.Take()) << "the layout moved the cell";

    // The margin property reads the cell live, so it shows 9 at once, but a direct change sends no
    // event. Listeners hear of margin writes made through the property.
    m_Cell.SetHMargin(9);
    EXPECT_EQ(9.0, hMargin.GetValue());
    EXPECT_EQ("", log.Take()) << "a change made another way";
    // The value is already 9, yet the event is sent: a margin write is not compared with the old
    // value.
    hMargin.SetValue(9);
    EXPECT_EQ("h_margin ", log.Take()) << "every write through it";

    // The height, unlike the margin, reports a change made directly on the cell, because it
    // follows the cell's size.
    m_Cell.LockHeight(44);
    EXPECT_EQ("height ", log.Take());
}

TEST_F(LayoutCellProperties, ARefusedMarginStopsEveryLaterProperty)
{
    Require("*");
    // Occupying the name beforehand makes the creation of h_margin fail. It is the first property
    // made, so none of the others may follow.
    Take("box.h_margin");
    EXPECT_FALSE(Parse({{"id", "box"}, {"display", "false"}}));
    EXPECT_FALSE(m_Cell.IsVisible()) << "the attributes are applied first";
    EXPECT_TRUE(LogHolds("box.h_margin"));
    for (const char* suffix : kCellSuffixes)
    {
        // The occupied name is left out of the check, since it exists without being a property of
        // this cell.
        if (std::string(suffix) != "h_margin")
        {
            EXPECT_FALSE(Has((std::string("box.") + suffix).c_str())) << suffix;
        }
    }
}

TEST_F(LayoutCellProperties, OnlyRequiredPropertiesAreMade)
{
    // One writable and one read-only property are asked for, so both kinds are shown to be made on
    // request.
    Require("box.v_offset");
    Require("box.h_position");
    ASSERT_TRUE(Parse({{"id", "box"}}));
    for (const char* suffix : kCellSuffixes)
    {
        const std::string id = std::string("box.") + suffix;
        EXPECT_EQ(id == "box.v_offset" || id == "box.h_position", Has(id.c_str())) << id;
    }
}

TEST_F(LayoutCellProperties, DisconnectedPropertiesReadTheirDefaults)
{
    Require("*");
    ASSERT_TRUE(Parse({{"id", "box"}}));
    ICaptureParam& width = *Param("box.width");
    ICaptureParam& hOffset = *Param("box.h_offset");
    hOffset.SetValue(6);
    // From here on the properties no longer touch the cell. Reads return the default recorded at
    // creation, 50 for the width and 0 for the offset, even though the cell now has 77 and 6, and
    // a write is dropped.
    m_Skin.Disconnect();
    m_Cell.LockWidth(77);
    EXPECT_EQ(50.0, width.GetValue()) << "the width at creation";
    EXPECT_EQ(0.0, hOffset.GetValue());
    width.SetValue(10);
    EXPECT_EQ(77, m_Cell.GetSize().GetWidth());
}
