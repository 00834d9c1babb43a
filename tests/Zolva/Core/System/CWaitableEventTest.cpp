/*
 * Checks an event that holds at most one pending signal, which a wait consumes. Wait returns true
 * both for a signal and for a time-out, so the tests tell the two apart by the elapsed time and by
 * IsPending.
 */
#include "Zolva/Core/System/CWaitableEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using Zolva::System::CWaitableEvent;

namespace {

// A steady clock never goes back, so a change of the system time cannot disturb the measured
// waits.
typedef std::chrono::steady_clock Clock;

long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

TEST(CWaitableEvent, PendingSignalIsConsumedByTheNextWaitWhateverItsTimeOut)
{
    for (int timeOut : {-1, 0, 10000})
    {
        CWaitableEvent event(false);
        EXPECT_TRUE(event.Signal()); // nobody waits: the signal stays pending
        EXPECT_TRUE(event.IsPending());
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(event.Wait(timeOut)) << timeOut;
        // The limit lies below the time-out of 10000, so a wait that missed the signal and sat out
        // its time would fail here.
        EXPECT_LT(MillisecondsSince(start), 5000) << timeOut;
        EXPECT_FALSE(event.IsPending()) << timeOut;
    }
}

TEST(CWaitableEvent, ConstructedPending_FirstWaitReturnsAtOnce)
{
    CWaitableEvent event(true);
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_LT(MillisecondsSince(start), 5000);
    EXPECT_FALSE(event.IsPending());
}

TEST(CWaitableEvent, TwoSignalsBeforeOneWait_SecondWaitTimesOut)
{
    CWaitableEvent event(false);
    event.Signal();
    event.Signal(); // collapses into the pending one
    Clock::time_point start = Clock::now();
    EXPECT_TRUE(event.Wait(50));
    EXPECT_LT(MillisecondsSince(start), 5000);
    start = Clock::now();
    EXPECT_TRUE(event.Wait(50)); // a time-out is no failure
    // Asks for 40 of the 50 ms, which leaves room for timer inaccuracy.
    EXPECT_GE(MillisecondsSince(start), 40);
    EXPECT_FALSE(event.IsPending());
}

TEST(CWaitableEvent, SignalWakesAWaiterWithoutTimeOut)
{
    CWaitableEvent event(false);
    std::atomic<bool> signalled(false);
    std::atomic<int> waits(0);
    std::thread waiter([&] {
        // A single wait may return before any signal: wait again until the signal was sent.
        do
        {
            EXPECT_TRUE(event.Wait(-1));
            ++waits;
        } while (!signalled.load());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Set before the signal is sent. In the other order the waiter could consume the signal, still
    // read false, and wait forever.
    signalled = true;
    EXPECT_TRUE(event.Signal());
    waiter.join(); // hangs if the signal is lost
    EXPECT_GE(waits.load(), 1);
}
