/*
 * Tests CEvent as a manual-reset event: once set, it lets waits through until Reset. Wait takes
 * milliseconds, with -1 for no limit, and answers true after a time-out too, so the tests tell the
 * two apart by IsSet and by elapsed time. The bounds on time are loose, as a busy machine may
 * delay a thread.
 */
#include "Zolva/Core/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using Zolva::System::CEvent;

namespace {

// A steady clock, so a change of the system time cannot distort a measurement.
typedef std::chrono::steady_clock Clock;

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

TEST(CEvent, ConstructedSet_EveryWaitReturnsAtOnceUntilReset)
{
    CEvent event(true);
    const Clock::time_point start = Clock::now();
    for (int timeOut : {-1, 0, 10000, -1})
        EXPECT_TRUE(event.Wait(timeOut)) << timeOut;
    // Well below the 10000 ms wait, which shows that no call sat out its time.
    EXPECT_LT(MillisecondsSince(start), 5000);
    EXPECT_TRUE(event.IsSet()); // waits do not clear a manual-reset event
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(event.IsSet());
    EXPECT_TRUE(event.Wait(0)); // a time-out is no failure
    EXPECT_FALSE(event.IsSet());
}

TEST(CEvent, TimedWaitOnAClearEvent_ReturnsTrueAfterTheTimeOut)
{
    CEvent event(false);
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(event.Wait(50));
    // 40 instead of 50 leaves room for rounding in the timer and the clock.
    EXPECT_GE(MillisecondsSince(start), 40);
    EXPECT_FALSE(event.IsSet());
}

TEST(CEvent, WaitWithoutTimeOut_BlocksUntilSet)
{
    CEvent event(false);
    CEvent started(false);
    std::atomic<bool> returned(false);
    std::thread waiter([&] {
        started.Set();
        EXPECT_TRUE(event.Wait(-1));
        returned = true;
    });
    started.Wait(-1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned.load());
    EXPECT_TRUE(event.Set());
    waiter.join();
    EXPECT_TRUE(returned.load());
}

TEST(CEvent, TimedWait_EndsWhenSetBeforeTheDeadline)
{
    CEvent event(false);
    CEvent started(false);
    // Plain data is enough here: the waiter writes it and the test reads it after join.
    long long waited = -1;
    std::thread waiter([&] {
        started.Set();
        const Clock::time_point start = Clock::now();
        event.Wait(60000);
        waited = MillisecondsSince(start);
    });
    started.Wait(-1);
    event.Set();
    waiter.join();
    // Half of the 60000 ms limit, so a wait that ran to its time-out cannot pass.
    EXPECT_LT(waited, 30000);
    EXPECT_TRUE(event.IsSet());
}

TEST(CEvent, Set_ReleasesEveryWaiter_AndLaterWaitsReturnAtOnce)
{
    CEvent event(false);
    const int kWaiters = 4;
    std::atomic<int> released(0);
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.emplace_back([&] {
            event.Wait(-1);
            ++released;
        });
    // Gives the waiters time to block; one that comes late still passes, because the event stays
    // set.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(event.Set());
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(kWaiters, released.load());
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_TRUE(event.Wait(10000));
    EXPECT_LT(MillisecondsSince(start), 5000);
}
