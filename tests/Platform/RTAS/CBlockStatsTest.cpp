/*
 * Checks the running totals of block render times. Blocks go in with their position, length and
 * nanoseconds; sums, the costliest block and a one-line description at a given sample rate come
 * out. A second test checks that the thread clock moves forward under load.
 */
#include "RTASHost/CBlockStats.h"

#include <gtest/gtest.h>

#include <string>

using RTASHost::CBlockStats;

TEST(CBlockStats, SumsTheBlocksAndKeepsTheMostExpensiveOneWithItsPosition)
{
    CBlockStats stats;
    // With nothing added there is no time to divide by, so the ratio is 0.
    EXPECT_EQ(0.0, stats.GetTimesRealTime(48000.0));
    struct Block
    {
        int64_t position;
        int32_t samples;
        int64_t nanoseconds;
    };
    // The first of two equally expensive blocks stays the largest; a negative time counts as 0.
    const Block blocks[] = {{0, 480, 1000}, {480, 480, 250000}, {960, 480, 4000}, {1440, 480, 250000}, {1920, 100, -5}};
    for (const Block& block : blocks)
        stats.Add(block.position, block.samples, block.nanoseconds);
    EXPECT_EQ(5, stats.GetBlocks());
    EXPECT_EQ(2020, stats.GetSamples());
    EXPECT_EQ(505000, stats.GetNanoseconds());
    EXPECT_EQ(250000, stats.GetWorstNanoseconds());
    EXPECT_EQ(480, stats.GetWorstPosition());
    EXPECT_EQ(480, stats.GetWorstSamples());
    // 2020 samples at 48 kHz (42.083 ms) in 0.505 ms.
    EXPECT_NEAR(2020.0 / 48000.0 / 505e-6, stats.GetTimesRealTime(48000.0), 1e-9);
    EXPECT_EQ(0.0, stats.GetTimesRealTime(0.0));
    // The largest block took 0.250 ms of the 10 ms that 480 samples last at 48 kHz, hence 2.50 %.
    EXPECT_EQ("stats: 5 blocks, 0.042 s of audio in 0.000505 s of CPU time (83.3x real time); largest block 0.250 ms "
              "at sample 480 (480 samples, 2.50 % of its duration)",
              stats.Describe(48000.0));

    stats.Clear();
    EXPECT_EQ(0, stats.GetBlocks());
    EXPECT_EQ(0, stats.GetWorstNanoseconds());
    stats.Add(7, 3, 0);
    EXPECT_EQ(7, stats.GetWorstPosition()) << "the first block is the largest so far even when it took no time";
}

TEST(CBlockStats, ThreadClockAdvancesWithWork)
{
    const int64_t start = CBlockStats::ThreadNanoseconds();
    // The volatile variable keeps the compiler from removing the loop, which would leave no work
    // to measure.
    volatile double sink = 0.0;
    for (int i = 0; i < 2000000; ++i)
        sink = sink + i * 0.5;
    EXPECT_GT(CBlockStats::ThreadNanoseconds(), start);
}
