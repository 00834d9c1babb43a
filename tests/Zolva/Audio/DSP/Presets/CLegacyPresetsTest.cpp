/*
 * Checks that a preset owns its texts and values and that a list of presets owns its presets.
 * ThreePresets supplies a small mixed set, which the list tests copy, alter or pass with a bad
 * count. Independence is proved in two ways: by changing the source after the copy, and by
 * comparing addresses where the contents are equal.
 */
#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"
#include "Zolva/Audio/DSP/Presets/CLegacyPresets.h"

#include <gtest/gtest.h>

#include <vector>

using Zolva::Audio::DSP::CDynamicParamsValues;
using Zolva::Audio::DSP::CLegacyPreset;
using Zolva::Audio::DSP::CLegacyPresets;
using Zolva::Audio::DSP::ILegacyPreset;
using Zolva::Audio::DSP::ILegacyPresets;

namespace {

// Types 0, 1, 0 make the number of value presets differ from the total, and the comments cover a
// text, null and an empty string.
std::vector<CLegacyPreset> ThreePresets()
{
    const double first[] = {1.0, 2.0};
    const double second[] = {0.0, 1.0};
    std::vector<CLegacyPreset> presets;
    presets.emplace_back(0, CDynamicParamsValues(2, first), "Flat", "All bands flat");
    presets.emplace_back(1, CDynamicParamsValues(2, second), "Random", nullptr);
    presets.emplace_back(0, CDynamicParamsValues(2, second), "Bright", "");
    return presets;
}

} // namespace

TEST(CLegacyPresetsTest, ListCopiesEveryPresetAndCountsValuePresets)
{
    std::vector<CLegacyPreset> presets = ThreePresets();
    const CLegacyPresets list(3, presets.data());
    presets[0].SetName("Changed"); // the list holds copies
    ASSERT_EQ(3, list.GetCount());
    // The preset of type 1 is left out, so 3 presets give a count of 2.
    EXPECT_EQ(2, list.GetValuePresetsCount());
    EXPECT_STREQ("Flat", list.GetPreset(0).GetName());
    EXPECT_STREQ("All bands flat", list.GetPreset(0).GetComment());
    EXPECT_EQ(nullptr, list.GetPreset(1).GetComment());
    EXPECT_EQ(ILegacyPreset::kRandomizePreset, list.GetPreset(1).GetType());
    EXPECT_EQ(2.0, list.GetPreset(0).GetValues().GetValue(1));

    const CLegacyPresets copy(list);
    // The cast selects construction through the interface, which has to reach the same result as
    // the copy constructor.
    const CLegacyPresets fromInterface(static_cast<const ILegacyPresets&>(list));
    for (const CLegacyPresets* other : std::vector<const CLegacyPresets*>{&copy, &fromInterface})
    {
        ASSERT_EQ(3, other->GetCount());
        EXPECT_EQ(2, other->GetValuePresetsCount());
        // Different addresses show that each list holds its own preset objects.
        EXPECT_NE(&list.GetPreset(2), &other->GetPreset(2));
        EXPECT_STREQ("Bright", other->GetPreset(2).GetName());
        EXPECT_EQ(1.0, other->GetPreset(2).GetValues().GetValue(1));
    }
}

TEST(CLegacyPresetsTest, MissingArrayOrCountGivesAnEmptyList)
{
    const std::vector<CLegacyPreset> presets = ThreePresets();
    // A null array wins over a positive count, and a count of 0 or -1 wins over a valid array.
    for (const CLegacyPresets* list :
         {new CLegacyPresets(5, nullptr), new CLegacyPresets(0, presets.data()), new CLegacyPresets(-1, presets.data()),
          new CLegacyPresets()})
    {
        // EXPECT rather than ASSERT, because an early return here would skip the delete below.
        EXPECT_EQ(0, list->GetCount());
        EXPECT_EQ(0, list->GetValuePresetsCount());
        delete list;
    }
}

TEST(CLegacyPresetTest, TextsAreOwnedCopiesAndNullStaysNull)
{
    const CDynamicParamsValues values(3);
    CLegacyPreset preset(0, values, nullptr, nullptr);
    EXPECT_EQ(nullptr, preset.GetName());
    EXPECT_EQ(nullptr, preset.GetComment());
    EXPECT_EQ(3, preset.GetValues().GetCount());

    preset.SetName("Warm");
    preset.SetComment("Low shelf");
    // The argument points into the text being replaced, so the setter must not release the old
    // text before it has copied from it.
    preset.SetName(preset.GetName()); // from its own text
    EXPECT_STREQ("Warm", preset.GetName());
    preset.SetComment(nullptr);
    EXPECT_EQ(nullptr, preset.GetComment());
    preset.SetType(1);

    const CLegacyPreset copy(static_cast<const ILegacyPreset&>(preset));
    EXPECT_EQ(1, copy.GetType());
    EXPECT_STREQ("Warm", copy.GetName());
    // Compares pointers, not characters: the texts are equal but stored separately.
    EXPECT_NE(preset.GetName(), copy.GetName());
    EXPECT_EQ(nullptr, copy.GetComment());
}
