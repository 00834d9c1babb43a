#include "Zolva/Audio/Plugin/Processing/HostChannelSilence.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Zolva::Audio::Plugin::IsHostChannelSilent;

// One odd sample among quiet ones decides, wherever it stands; the threshold is inclusive and compared in double
// precision, and no non-finite sample passes for silence.
TEST(HostChannelSilence, OneSampleDecidesWhereverItStands)
{
    struct SRow
    {
        const char* name;
        float sample;
        bool silent;
    };
    const SRow rows[] = {
        {"zero", 0.0f, true},
        {"negative zero", -0.0f, true},
        {"just below the threshold", 0.99e-10f, true},
        {"just above the threshold", 1.01e-10f, false},
        {"a negative sample above the threshold", -1.01e-10f, false},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), false},
        {"+inf", std::numeric_limits<float>::infinity(), false},
        {"-inf", -std::numeric_limits<float>::infinity(), false},
    };
    for (const SRow& row : rows)
        for (int at : {0, 6, 12})
        {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(at));
            std::vector<float> samples(13, 1e-11f);
            samples[at] = row.sample;
            EXPECT_EQ(row.silent, IsHostChannelSilent(samples.data(), static_cast<int>(samples.size())));
        }
    EXPECT_TRUE(IsHostChannelSilent(nullptr, 0));
}

} // namespace
