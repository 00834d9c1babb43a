/*
 * Checks the collection of MIDI CC settings: its initial contents, how resizing treats existing
 * settings and capacity, and the copying of one whole collection into another. The helpers give
 * settings recognisable values that depend on an index and compare them through the interface.
 * Most tests customise some settings, resize or copy, and then look for those values or for the
 * defaults. Storage matters as much as values, because listeners are attached to the settings
 * themselves and a resize or copy may replace them.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/Audio/Plugin/MIDIControl/CopyMIDICCSettings.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

using namespace Zolva::Audio::Plugin;
using Zolva::DataModel::ResponseCurveLinear;
using ZolvaTest::CCountingListener;

namespace {

// Gives setting i values of its own that differ from every default.
void Customise(IMIDICCSetting& setting, int i)
{
    // The index is part of four of the values, so settings that end up in the wrong place are
    // noticed. For i = 2 the channel is 5, the number 22 and the bounds are -3 and 12.
    setting.SetType(1);
    setting.SetChannel(3 + i);
    setting.SetMIDIEnabled(true);
    setting.SetAutomationEnabled(true);
    setting.SetNumber(20 + i);
    setting.SetCurve(2);
    setting.SetMax(10.0 + i);
    setting.SetMin(-1.0 - i);
}

// Repeats the formulas of Customise, so the two must be changed together.
void ExpectCustomised(const IMIDICCSetting& setting, int i)
{
    EXPECT_EQ(1, setting.GetType());
    EXPECT_EQ(3 + i, setting.GetChannel());
    EXPECT_TRUE(setting.IsMIDIEnabled());
    EXPECT_TRUE(setting.IsAutomationEnabled());
    EXPECT_EQ(20 + i, setting.GetNumber());
    EXPECT_EQ(2, setting.GetCurve());
    EXPECT_EQ(10.0 + i, setting.GetMax());
    EXPECT_EQ(-1.0 - i, setting.GetMin());
}

// Automation is expected to be off, as for a setting built without the constructor flag that input
// settings use.
void ExpectDefault(const IMIDICCSetting& setting)
{
    EXPECT_EQ(0, setting.GetType());
    EXPECT_EQ(0, setting.GetChannel());
    EXPECT_FALSE(setting.IsMIDIEnabled());
    EXPECT_FALSE(setting.IsAutomationEnabled());
    EXPECT_EQ(0, setting.GetNumber());
    EXPECT_EQ(ResponseCurveLinear, setting.GetCurve());
    EXPECT_EQ(0.0, setting.GetMin());
    EXPECT_EQ(0.0, setting.GetMax());
}

// Compares value by value through the interface, so a failure names the value that differs.
void ExpectEqualSetting(const IMIDICCSetting& expected, const IMIDICCSetting& actual)
{
    EXPECT_EQ(expected.GetType(), actual.GetType());
    EXPECT_EQ(expected.GetChannel(), actual.GetChannel());
    EXPECT_EQ(expected.IsMIDIEnabled(), actual.IsMIDIEnabled());
    EXPECT_EQ(expected.IsAutomationEnabled(), actual.IsAutomationEnabled());
    EXPECT_EQ(expected.GetNumber(), actual.GetNumber());
    EXPECT_EQ(expected.GetCurve(), actual.GetCurve());
    EXPECT_EQ(expected.GetMin(), actual.GetMin());
    EXPECT_EQ(expected.GetMax(), actual.GetMax());
}

TEST(CMIDICCSettingsTest, ANewCollectionHoldsDefaultSettingsAndIsTheDefaultsOwnType)
{
    CMIDICCSettings settings(2);
    ASSERT_EQ(2, settings.GetCount());
    for (int i = 0; i < 2; ++i)
        ExpectDefault(settings.GetItem(i));
    EXPECT_EQ(0, CMIDICCSettings().GetCount());
    // The global defaults and the editor's working copies are one type, known by its own name at run time.
    static_assert(std::is_same<CAudioPluginDefaultSettings::Settings, CMIDICCSettings>::value, "one shared type");
    // Through a reference to a polymorphic base, typeid gives the type of the object itself. The
    // text of name() depends on the compiler, so the check searches for the class name within it.
    const Zolva::Containers::IVector<IMIDICCSetting>& list = settings;
    EXPECT_NE(nullptr, std::strstr(typeid(list).name(), "CMIDICCSettings"));
}

// Three customised settings resized to five: the non-copying base resets all of them, the copying vector keeps
// the three and appends two defaults.
TEST(CMIDICCSettingsTest, Resize_ThroughTheNonCopyingBaseResetsThroughTheCopyingVectorKeeps)
{
    for (const bool copying : {false, true})
    {
        SCOPED_TRACE(copying ? "copying vector" : "non-copying base");
        CMIDICCSettings settings(3);
        for (int i = 0; i < 3; ++i)
            Customise(settings.GetItem(i), i);
        CMIDICCSettings::Vector& vector = settings.GetVector();
        // The plain call uses the vector's own Resize, which keeps the elements. The other branch
        // names the base's Resize in full, which bypasses any override and runs the version that
        // resets them.
        if (copying)
            vector.Resize(5, true);
        else
            static_cast<CMIDICCSettings::NonCopyingVector&>(vector).CMIDICCSettings::NonCopyingVector::Resize(5, true);
        // Stops here on a wrong count, as the loop would otherwise read past the end.
        ASSERT_EQ(5, settings.GetCount());
        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE(i);
            if (copying && i < 3)
                ExpectCustomised(settings.GetItem(i), i);
            else
                ExpectDefault(settings.GetItem(i));
        }
    }
}

// All steps run on the same collection, so each expected capacity depends on the rows before it
// and the order matters.
TEST(CMIDICCSettingsTest, Capacity_GrowsByAtLeastOneStepAndShrinksOnlyWhenAskedBelowOneStep)
{
    struct SStep
    {
        int m_Count;
        bool m_Shrink;
        int m_Capacity;
    };
    // Growing takes exactly the count asked for. From capacity 10, a count of 9 keeps the storage
    // even with shrinking allowed, as it is only one less, while 8 releases it. Without the flag
    // the capacity stays, even at a count of 0.
    const SStep steps[] = {{3, true, 3}, {4, true, 4}, {10, true, 10}, {9, true, 10}, {8, false, 10},
                           {8, true, 8}, {0, false, 8}, {0, true, 0}};
    CMIDICCSettings settings;
    for (const SStep& step : steps)
    {
        settings.GetVector().Resize(step.m_Count, step.m_Shrink);
        EXPECT_EQ(step.m_Count, settings.GetCount());
        EXPECT_EQ(step.m_Capacity, settings.GetVector().GetCapacity()) << "count " << step.m_Count;
    }
}

// The target comes first and the source second, the reverse of CopyMIDICCSettings. The target also
// takes over the source's count, whether it was longer, equal, shorter or the source is empty.
TEST(CMIDICCSettingsTest, CopyMIDICCSettingValues_TakesTheSourcesCountAndValuesWithoutNotifying)
{
    CMIDICCSettings source(4);
    for (int i = 0; i < 4; ++i)
        Customise(source.GetItem(i), i);

    // Into a collection of 8: its storage is replaced, so only the source can be listened to throughout.
    CMIDICCSettings copy(8);
    // Index 7 gives channel 10 and number 27, which none of the source settings have, so a value
    // left over in item 0 would show.
    Customise(copy.GetItem(0), 7);
    {
        std::vector<std::unique_ptr<CCountingListener>> listeners;
        for (int i = 0; i < 4; ++i)
            listeners.emplace_back(new CCountingListener(source.GetItem(i).GetChangeEvent()));
        CopyMIDICCSettingValues(copy, source);
        for (const auto& listener : listeners)
            EXPECT_EQ(0, listener->Count());
    }
    ASSERT_EQ(4, copy.GetCount());
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ExpectEqualSetting(source.GetItem(i), copy.GetItem(i));
        // The copy must own its settings; equal values alone would not rule out two collections
        // sharing the same objects.
        EXPECT_NE(&source.GetItem(i), &copy.GetItem(i));
    }

    // Into a collection of the same count the settings stay in place: neither side notifies.
    CMIDICCSettings same(4);
    {
        std::vector<std::unique_ptr<CCountingListener>> listeners;
        for (int i = 0; i < 4; ++i)
        {
            listeners.emplace_back(new CCountingListener(source.GetItem(i).GetChangeEvent()));
            listeners.emplace_back(new CCountingListener(same.GetItem(i).GetChangeEvent()));
        }
        // The address is kept to show that a copy between equal counts does not replace the
        // storage. The listeners on the target rely on that, as their settings must outlive them.
        const IMIDICCSetting* const first = &same.GetItem(0);
        CopyMIDICCSettingValues(same, source);
        EXPECT_EQ(first, &same.GetItem(0));
        for (const auto& listener : listeners)
            EXPECT_EQ(0, listener->Count());
    }
    for (int i = 0; i < 4; ++i)
        ExpectEqualSetting(source.GetItem(i), same.GetItem(i));

    // Into a shorter collection, and from an empty source.
    CMIDICCSettings shorter(1);
    CopyMIDICCSettingValues(shorter, source);
    ASSERT_EQ(4, shorter.GetCount());
    // Item 3 did not exist in the target before the copy, so its values show that added settings
    // are filled as well.
    ExpectEqualSetting(source.GetItem(3), shorter.GetItem(3));
    // An empty source empties the target, whereas CopyMIDICCSettings would leave it unchanged.
    CopyMIDICCSettingValues(shorter, CMIDICCSettings());
    EXPECT_EQ(0, shorter.GetCount());
}

} // namespace
