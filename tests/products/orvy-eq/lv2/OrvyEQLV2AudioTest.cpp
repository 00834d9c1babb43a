// The LV2 bundles give the RTAS bundles' audio, bit for bit: every edition at 44.1, 48 and 96 kHz, in blocks of 64,
// 512 and 4096 samples and of lengths that vary per call, with settings made before the run and a change made on
// the way (a port change is a host control change, with the same glide), and with the bypass through the enabled
// port. Each case prints its largest difference.

#include "LV2TestHost.h"
#include "RTASReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace OrvyEQLV2Tests {
namespace {

// A control set the same way in both hosts: the LV2 port value and the RTAS value text.
struct SSetting
{
    const char* name;
    float port;
    const char* text;
};

struct SEdition
{
    const char* edition;
    std::vector<SSetting> before;
    std::vector<SSetting> during;
};

const SEdition kEditions[] = {
    {"dual",
     {{"Stereo Mode", 1.0f, "Mid-Side"}, {"1.2 kHz (1)", -9.0f, "-9"}, {"5 kHz (2)", 8.0f, "8"},
      {"Mode (2)", 1.0f, "Sharp"}, {"Gain (1)", 1.5f, "1.5"}},
     {{"330 Hz (1)", -6.0f, "-6"}, {"Mix (2)", 50.0f, "50"}}},
    {"stereo",
     {{"1.2 kHz", -9.0f, "-9"}, {"10 kHz", 4.5f, "4.5"}, {"Shape", 1.0f, "Notch"}, {"Mix", 75.0f, "75"}},
     {{"330 Hz", -6.0f, "-6"}, {"Gain", 3.0f, "3"}}},
    {"mono",
     {{"330 Hz", -6.0f, "-6"}, {"2.5 kHz", 3.0f, "3"}, {"16 kHz", -12.0f, "-12"}},
     {{"640 Hz", 10.0f, "10"}, {"Mode", 1.0f, "Sharp"}}},
};

struct SPattern
{
    const char* name;
    std::vector<int> blocks;
};

const SPattern kPatterns[] = {
    {"64", {64}},
    {"512", {512}},
    {"4096", {4096}},
    {"varying", {1, 77, 512, 300, 4096, 5, 1024, 129, 2048, 63}},
};

double Peak(const std::vector<std::vector<float>>& signal)
{
    double peak = 0.0;
    for (const std::vector<float>& channel : signal)
        for (const float x : channel)
            peak = std::max(peak, double(std::fabs(x)));
    return peak;
}

int LargestBlock(const std::vector<int>& blocks)
{
    int largest = 0;
    for (int n : blocks)
        largest = std::max(largest, n);
    return largest;
}

struct SCase
{
    const SEdition* edition;
    int rate;
    const SPattern* pattern;
};

std::string CaseName(const testing::TestParamInfo<SCase>& info)
{
    return std::string(info.param.edition->edition) + "_" + std::to_string(info.param.rate) + "_" +
           info.param.pattern->name;
}

std::vector<SCase> AllCases()
{
    std::vector<SCase> cases;
    for (const SEdition& edition : kEditions)
        for (int rate : {44100, 48000, 96000})
            for (const SPattern& pattern : kPatterns)
                cases.push_back(SCase{&edition, rate, &pattern});
    return cases;
}

class LV2Audio : public testing::TestWithParam<SCase>
{
};

TEST_P(LV2Audio, SameAsRTAS_WithSettingsAndAChangeOnTheWay)
{
    const SCase& c = GetParam();
    const int maxBlock = LargestBlock(c.pattern->blocks);
    CRTASReference rtas(c.edition->edition, c.rate, maxBlock);
    ASSERT_TRUE(rtas.IsValid());
    SInstanceSetup setup;
    setup.sampleRate = c.rate;
    setup.maxBlockLength = maxBlock;
    CLV2Instance lv2(c.edition->edition, setup);
    ASSERT_TRUE(lv2.IsValid()) << lv2.GetLog().Joined();

    for (const SSetting& s : c.edition->before)
    {
        ASSERT_TRUE(rtas.Set(s.name, s.text)) << s.name;
        ASSERT_GE(lv2.FindPort(s.name), 0) << s.name;
        lv2.SetControl(s.name, s.port);
    }
    const std::vector<std::vector<float>> input = MakeSignal(lv2.GetChannels(), c.rate, 0.3);
    const size_t at = input[0].size() / 2;
    std::vector<std::vector<float>> expected, actual;
    rtas.Process(input, expected, c.pattern->blocks, at, [&] {
        for (const SSetting& s : c.edition->during)
            rtas.Set(s.name, s.text);
    });
    lv2.Process(input, actual, c.pattern->blocks, at, [&] {
        for (const SSetting& s : c.edition->during)
            lv2.SetControl(s.name, s.port);
    });

    // Real audio is compared: the equaliser's output is neither silent nor its input.
    ASSERT_GT(Peak(actual), 0.1);
    ASSERT_GT(LargestDifference(input, actual), 0.01);
    const double difference = LargestDifference(expected, actual);
    std::printf("largest difference %s %d Hz blocks %s: %g\n", c.edition->edition, c.rate, c.pattern->name,
                difference);
    EXPECT_EQ(0.0, difference);
    EXPECT_EQ(float(rtas.GetInstance().GetLatency()), lv2.GetControl(lv2.GetLatencyPort()));
}

INSTANTIATE_TEST_SUITE_P(Editions, LV2Audio, testing::ValuesIn(AllCases()), CaseName);

// The enabled port is the master bypass: 0 from the start, and switched off and on again on the way, gives what
// the RTAS host's bypass gives (the plug-in's own crossfade).
class LV2Bypass : public testing::TestWithParam<const SEdition*>
{
};

TEST_P(LV2Bypass, EnabledPort_IsTheHostsBypass)
{
    const SEdition& edition = *GetParam();
    const std::vector<int> blocks = {512};
    for (const bool fromStart : {true, false})
    {
        CRTASReference rtas(edition.edition, 48000, 512);
        CLV2Instance lv2(edition.edition);
        ASSERT_TRUE(rtas.IsValid());
        ASSERT_TRUE(lv2.IsValid());
        for (const SSetting& s : edition.before)
        {
            rtas.Set(s.name, s.text);
            lv2.SetControl(s.name, s.port);
        }
        if (fromStart)
        {
            ASSERT_TRUE(rtas.GetInstance().SetBypass(true));
            lv2.SetControl(lv2.GetEnabledPort(), 0.0f);
        }
        const std::vector<std::vector<float>> input = MakeSignal(lv2.GetChannels(), 48000, 0.25);
        const size_t at = 512 * 12;
        std::vector<std::vector<float>> expected, actual;
        rtas.Process(input, expected, blocks, at, [&] { rtas.GetInstance().SetBypass(!fromStart); });
        lv2.Process(input, actual, blocks, at, [&] { lv2.SetControl(lv2.GetEnabledPort(), fromStart ? 1.0f : 0.0f); });
        const double difference = LargestDifference(expected, actual);
        std::printf("largest difference %s bypass %s: %g\n", edition.edition,
                    fromStart ? "from the start" : "on the way",
                    difference);
        EXPECT_EQ(0.0, difference) << (fromStart ? "bypassed from the start" : "bypassed on the way");
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, LV2Bypass,
                         testing::Values(&kEditions[0], &kEditions[1], &kEditions[2]),
                         [](const testing::TestParamInfo<const SEdition*>& info) {
                             return std::string(info.param->edition);
                         });

} // namespace
} // namespace OrvyEQLV2Tests
