/*
 * Checks the arithmetic that adds a timeout in milliseconds to a point in time, and that the clock
 * meant for such deadlines does not run backwards.
 */
#include "Zolva/Core/System/WaitDeadline.h"

#include <gtest/gtest.h>

using namespace Zolva::System;

TEST(WaitDeadline, AddsTheTimeOutWithOneCarry)
{
    // In the first row 900000000 + 999000000 gives 1899000000 nanoseconds; one second is carried,
    // leaving 899000000, and the seconds become 1000 + 1 + 1 = 1002. Both parts are below one
    // second, so their sum stays below two and a single carry is enough.
    const struct
    {
        long seconds, nanoseconds;
        int milliseconds;
        long expectedSeconds, expectedNanoseconds;
    } cases[] = {
        {1000, 900000000, 1999, 1002, 899000000}, // x.9 s + 1.999 s
        {1000, 0, 0, 1000, 0},                    // 0: a deadline that has already passed
        {5, 999999999, 1, 6, 999999},
        {5, 500000000, 500, 6, 0},                // exactly one second of nanoseconds carries
        {7, 123000, 250, 7, 250123000},
        {7, 0, 3600000, 3607, 0},
        {0, 1, 999, 0, 999000001},
    };
    for (const auto& c : cases)
    {
        timespec now;
        now.tv_sec = c.seconds;
        now.tv_nsec = c.nanoseconds;
        const timespec deadline = ComputeWaitDeadline(now, c.milliseconds);
        EXPECT_EQ(c.expectedSeconds, static_cast<long>(deadline.tv_sec)) << c.seconds << "." << c.nanoseconds;
        EXPECT_EQ(c.expectedNanoseconds, deadline.tv_nsec) << c.seconds << "." << c.nanoseconds << " + "
                                                           << c.milliseconds;
    }
}

TEST(WaitDeadline, ClockNeverGoesBack)
{
    pthread_cond_t condition;
    ASSERT_EQ(0, InitWaitCondition(condition));
    pthread_cond_destroy(&condition);
    timespec previous = GetWaitClockTime();
    for (int i = 0; i < 1000; ++i)
    {
        const timespec now = GetWaitClockTime();
        // Equal readings are allowed, since two calls in quick succession may fall within the same
        // clock step.
        ASSERT_TRUE(now.tv_sec > previous.tv_sec ||
                    (now.tv_sec == previous.tv_sec && now.tv_nsec >= previous.tv_nsec));
        previous = now;
    }
}
