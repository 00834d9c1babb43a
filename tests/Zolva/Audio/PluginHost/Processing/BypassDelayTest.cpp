/*
 * Checks how a plug-in's latency becomes the delay used while it is bypassed. The latency is first
 * bounded by the sample rate, the rings are then sized for it with a minimum history, and the
 * delay finally set is clamped to what the rings hold. The cases sit on and around these limits,
 * with negative, huge and unusable inputs.
 */
#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Zolva::Audio::DSP::BypassDelayForLatency;
using Zolva::Audio::DSP::CMultiChannelDelay;
using Zolva::Audio::DSP::ConfigureBypassDelay;
using Zolva::Audio::DSP::kBypassDelayFrames;
using Zolva::Audio::DSP::kMaxBypassLatencyFrames;

} // namespace

TEST(BypassDelay, RingsHoldTheLatencyAndAtLeastTheShortestHistory)
{
    // The returned capacity is the latency raised to the minimum or lowered to the bound, so 9000
    // gives 9000 although the ring itself may be larger. With 0 channels the capacity is still
    // reported.
    struct Case
    {
        int m_Latency;
        int m_Channels;
        int m_Capacity;
    } const cases[] = {
        {0, 2, kBypassDelayFrames}, {-3, 2, kBypassDelayFrames}, {100, 1, kBypassDelayFrames},
        {kBypassDelayFrames, 2, kBypassDelayFrames}, {9000, 2, 9000}, {9000, 0, 9000},
        // A latency above the bound sizes the rings for the bound only.
        {16777215, 1, kMaxBypassLatencyFrames},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Latency);
        CMultiChannelDelay delay(1);
        EXPECT_EQ(c.m_Capacity, ConfigureBypassDelay(delay, c.m_Latency, c.m_Channels));
        ASSERT_EQ(c.m_Channels, delay.GetChannelsCount());
        for (int ch = 0; ch < c.m_Channels; ++ch)
            EXPECT_GE(delay.GetBuffer(ch)->GetSize(), c.m_Capacity) << ch;
        // Any delay up to the capacity is set without a ring growing.
        int allocations = -1;
        {
            ZolvaTest::CAllocationCounter counter;
            // The full capacity is tried first, then a short delay, since a ring could reallocate
            // on shrinking as well as on growing.
            delay.SetDelay(c.m_Capacity);
            delay.SetDelay(1);
            allocations = counter.GetCount();
        }
        EXPECT_EQ(0, allocations);
    }
}

TEST(BypassDelay, ANegativeChannelCountKeepsTheChannels)
{
    CMultiChannelDelay delay(3);
    // A count of -1 means "leave the channels alone", while 0 in the table above really removes
    // them.
    EXPECT_EQ(kBypassDelayFrames, ConfigureBypassDelay(delay, 10, -1));
    EXPECT_EQ(3, delay.GetChannelsCount());
}

TEST(BypassDelay, TheDelayIsTheLatencyWithinZeroAndTheCapacity)
{
    EXPECT_EQ(0, BypassDelayForLatency(-1, 8192));
    EXPECT_EQ(0, BypassDelayForLatency(0, 8192));
    EXPECT_EQ(5, BypassDelayForLatency(5, 8192));
    EXPECT_EQ(8192, BypassDelayForLatency(8192, 8192));
    EXPECT_EQ(8192, BypassDelayForLatency(9000, 8192));
    // Without any capacity the only possible delay is 0, whatever the latency.
    EXPECT_EQ(0, BypassDelayForLatency(9000, 0));
}

TEST(BypassDelay, TheCompensatedLatencyIsHeldToTenSecondsAtTheRateAndAtMostTheRingBound)
{
    using Zolva::Audio::DSP::GetMaxBypassLatency;
    using Zolva::Audio::DSP::HoldBypassLatency;
    // Ten seconds at 44100 are 441000 samples, but at 96000 they would be 960000, above the ring
    // bound, which then applies. Zero, negative and NaN rates give the ring bound too, as does
    // 1e300, whose product would not fit an int.
    struct Case
    {
        double m_Rate;
        int m_Bound;
    } const cases[] = {
        {1000.0, 10000}, {44100.0, 441000}, {48000.0, 480000}, {96000.0, kMaxBypassLatencyFrames},
        {192000.0, kMaxBypassLatencyFrames}, {0.0, kMaxBypassLatencyFrames}, {-48000.0, kMaxBypassLatencyFrames},
        {std::numeric_limits<double>::quiet_NaN(), kMaxBypassLatencyFrames}, {1e300, kMaxBypassLatencyFrames},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Rate);
        EXPECT_EQ(c.m_Bound, GetMaxBypassLatency(c.m_Rate));
        EXPECT_EQ(c.m_Bound, HoldBypassLatency(16777215, c.m_Rate));
        EXPECT_EQ(c.m_Bound, HoldBypassLatency(0x7FFFFFFF, c.m_Rate));
        EXPECT_EQ(0, HoldBypassLatency(-5, c.m_Rate));
        EXPECT_EQ(512, HoldBypassLatency(512, c.m_Rate));
    }
}
