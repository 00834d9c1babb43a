/*
 * Exercises a stopwatch that counts in nanosecond ticks: conversion to and from milliseconds, the
 * start, stop and rearm cycle, and the clock behind it. Real time passes in these tests, so
 * measured spans are checked against lower bounds or earlier readings, not a fixed upper limit
 * that a busy machine could exceed.
 */
#include "Zolva/Core/System/CPreciseCPUWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Zolva::System::CPreciseCPUWatch;

TEST(CPreciseCPUWatch, ConvertsBetweenTicksAndMilliseconds)
{
    CPreciseCPUWatch watch;
    // The fourth row is 1.5 ticks and expects 1, so conversion truncates. The last needs more than
    // 32 bits of ticks.
    const struct
    {
        double milliseconds;
        uint64_t ticks;
    } cases[] = {{0.0, 0}, {1.0, 1000000}, {100.0, 100000000}, {0.0000015, 1}, {2147483647.0, 2147483647000000ull}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.ticks, watch.MillisecondsToTicks(c.milliseconds)) << c.milliseconds;
        // Starts from the ticks, not the row's milliseconds: after truncation, 1 tick gives
        // 0.000001 ms, not 0.0000015.
        EXPECT_NEAR(static_cast<double>(c.ticks) / 1e6, watch.TicksToMilliseconds(c.ticks), 1e-9);
    }
    EXPECT_EQ(0u, watch.MillisecondsToTicks(-5.0)); // a negative duration is no duration
}

TEST(CPreciseCPUWatch, MeasuresWhileRunningFreezesOnStopAndRearmsToZero)
{
    CPreciseCPUWatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0u, watch.GetElapsedTicks());

    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const uint64_t running = watch.GetElapsedTicks();
    EXPECT_GE(watch.TicksToMilliseconds(running), 2.0);
    EXPECT_GE(watch.GetElapsedTicks(), running); // monotonic

    watch.Stop();
    const uint64_t stopped = watch.GetElapsedTicks();
    EXPECT_GE(stopped, running);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(stopped, watch.GetElapsedTicks());

    watch.Rearm();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0u, watch.GetElapsedTicks());
}

TEST(CPreciseCPUWatch, ReadsTheSameMonotonicCounterAsTheStandardSteadyClock)
{
    const uint64_t before = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    // Falls between the two readings only if epoch and unit match theirs.
    const uint64_t now = CPreciseCPUWatch::GetCurrentNanoseconds();
    const uint64_t after = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
