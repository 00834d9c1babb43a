/*
 * Checks which ids a set answers for, given the ids and patterns added to it. A dotted id brings
 * in the part before each of its dots as well, and an entry with a star is matched as a pattern
 * against the whole id. A table lists what is added beside what must and must not be contained,
 * and each row runs as a test of its own. Clearing, the copying of texts and a large set are
 * tested apart.
 */
#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zolva::AppEngine::CSkinModelExposure;

namespace {

// A set built from `added`, then asked for each id of `contained` (true) and `absent` (false).
struct SExposureCase
{
    // Becomes part of the test's name, so GoogleTest needs it to be unique in the table and made
    // of letters, digits and underscores.
    const char* name;
    std::vector<const char*> added;
    std::vector<const char*> contained;
    std::vector<const char*> absent;
};

class CSkinModelExposureCases : public ::testing::TestWithParam<SExposureCase>
{
};

TEST_P(CSkinModelExposureCases, Contains)
{
    const SExposureCase& c = GetParam();
    CSkinModelExposure set;
    for (const char* id : c.added)
        set.Add(id);
    for (const char* id : c.contained)
        EXPECT_TRUE(set.Contains(id)) << "'" << id << "'";
    // Null is one of the ids asked for, so the message puts a text in its place before streaming
    // it.
    for (const char* id : c.absent)
        EXPECT_FALSE(set.Contains(id)) << (id ? id : "(null)");
}

// For example, "eq.band*.gain" gives the entries "eq", "eq.band*" and "eq.band*.gain". "eq.band1"
// matches the second, while "eq.ban" matches none. In "a..b" the cuts fall before each dot and
// give "a" and "a.", so "a.." isn't contained.
const SExposureCase kExposureCases[] = {
    {"Empty", {}, {}, {"", "a", "*", nullptr}},
    {"NullAndEmptyAddNothing", {nullptr, ""}, {}, {"", "a", nullptr}},
    {"DottedIdRequiresItsParents",
     {"window.opacity"},
     {"window", "window.opacity"},
     {"window.", "opacity", "window.opacity.x", "Window", "window.Opacity", "windo"}},
    {"ThreeParts",
     {"current_preset.name.length"},
     {"current_preset", "current_preset.name", "current_preset.name.length"},
     {"name", "current_preset.length"}},
    {"ConsecutiveDotsGiveAnEntryEndingInADot", {"a..b"}, {"a", "a.", "a..b"}, {"a.b", "b", "a.."}},
    {"LeadingDotStoresTheEmptyId", {".x"}, {"", ".x"}, {"x", "."}},
    {"TrailingStarContainsTheNameAndEverythingBelow",
     {"list.*"},
     {"list", "list.", "list.a", "list.a.b"},
     {"lists", "List.a", "alist.a", "lis"}},
    {"StarAloneContainsEverything", {"*"}, {"", "a", "a.b", "*", "Z"}, {nullptr}},
    {"LeadingStarPatternStoresStarAsPrefix", {"*.value_changed"}, {"gain", "", "x.y.z"}, {nullptr}},
    // The prefix "eq.band*" is a pattern of its own.
    {"StarInTheMiddle",
     {"eq.band*.gain"},
     {"eq", "eq.band", "eq.band1", "eq.band1.gain", "eq.band12.x.Gain"},
     {"eq.", "eq.ban", "eq.Band1.gain", "eqx.band1.gain"}},
    {"IdWithAStarIsOnlyAPattern", {"a*b"}, {"a*b", "ab", "axxb"}, {"a", "ba", "abc"}},
    {"NoSingleCharacterWildcard", {"a?c"}, {"a?c"}, {"abc", "a"}},
    {"CaseMattersForIdsAndPatterns", {"Gain", "Eq.*"}, {"Gain", "Eq", "Eq.x"}, {"gain", "GAIN", "eq.x", "EQ.x"}},
    {"StarAfterIdsAndOtherPatterns",
     {"a.b", "list.*", "*", "c"},
     {"a", "a.b", "list.x", "c", "zz.y", "", "A"},
     {nullptr}},
    {"RepeatedAddsKeepOneEntry", {"a.b", "a.b", "a", "a.*", "a.*"}, {"a", "a.b", "a.c"}, {"b"}},
};

INSTANTIATE_TEST_SUITE_P(Ids, CSkinModelExposureCases, ::testing::ValuesIn(kExposureCases),
                         [](const ::testing::TestParamInfo<SExposureCase>& info) { return info.param.name; });

TEST(CSkinModelExposure, Clear_EmptiesIdsAndPatterns)
{
    CSkinModelExposure set;
    set.Add("window.opacity");
    set.Add("list.*");
    set.Clear();
    for (const char* id : {"window", "window.opacity", "list", "list.a"})
        EXPECT_FALSE(set.Contains(id)) << id;
    // The set can be filled again after it was cleared.
    set.Add("gain");
    EXPECT_TRUE(set.Contains("gain"));

    // A cleared "*" no longer contains everything.
    set.Add("*");
    EXPECT_TRUE(set.Contains("anything"));
    set.Clear();
    EXPECT_FALSE(set.Contains("anything"));
    EXPECT_FALSE(set.Contains("gain"));
}

TEST(CSkinModelExposure, Add_KeepsItsOwnCopies)
{
    CSkinModelExposure set;
    std::string id = "gain.max";
    set.Add(id.c_str());
    // The new text is shorter than "gain.max", so the string normally reuses its buffer; a set
    // that had kept the pointer would now see the x's.
    id = "xxxxxxx";
    EXPECT_TRUE(set.Contains("gain"));
    EXPECT_TRUE(set.Contains("gain.max"));
}

TEST(CSkinModelExposure, ManyIds_AllFound)
{
    CSkinModelExposure set;
    // Each id comes from a temporary string that is gone after the call. Together they make 1001
    // different entries: "dsp", 500 inputs and 500 values.
    for (int i = 0; i < 500; ++i)
        set.Add(("dsp.input" + std::to_string(i) + ".value").c_str());
    for (int i = 0; i < 500; ++i)
    {
        const std::string id = "dsp.input" + std::to_string(i);
        EXPECT_TRUE(set.Contains(id.c_str())) << id;
        EXPECT_TRUE(set.Contains((id + ".value").c_str())) << id;
    }
    // One past the last index, 499, so a set that answered yes to everything would fail here.
    EXPECT_FALSE(set.Contains("dsp.input500"));
}

} // namespace
