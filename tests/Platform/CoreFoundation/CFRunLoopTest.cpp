/*
 * Checks run loop behaviour by running the current thread's loop for short, bounded times and
 * looking at what was called. Timers report through a counter passed as their info pointer, while
 * performs and stops come from a second thread that is joined before the loop runs.
 */
#include <CoreFoundation/CoreFoundation.h>
#include <CoreFoundationStandIn/RunLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct SCounter
{
    int m_Fired = 0;
    CFRunLoopTimerRef m_RemoveFrom = nullptr; // removed and released by its own callout
};

void Count(CFRunLoopTimerRef timer, void* info)
{
    SCounter* counter = static_cast<SCounter*>(info);
    ++counter->m_Fired;
    // Removal comes before the release because it still needs a live reference. Afterwards the
    // test must not touch or release the timer.
    if (counter->m_RemoveFrom == timer)
    {
        CFRunLoopRemoveTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
        CFRelease(timer);
        counter->m_RemoveFrom = nullptr;
    }
}

// The first firing is one period from now, then one per period. The info pointer has no retain
// callbacks, so the counter must outlive the timer; the caller owns the returned reference.
CFRunLoopTimerRef NewTimer(SCounter& counter, double period)
{
    CFRunLoopTimerContext context = {0, &counter, nullptr, nullptr, nullptr};
    return CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + period, period, 0, 0, &Count, &context);
}

CFStringRef Mode(const char* name)
{
    return CFStringCreateWithCString(nullptr, name, kCFStringEncodingUTF8);
}

TEST(CFRunLoop, TimersFireOnlyInTheirModes)
{
    SCounter counter;
    CFRunLoopTimerRef timer = NewTimer(counter, 0.005);
    CFStringRef modal = Mode("Modal");
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, modal);
    EXPECT_TRUE(CFRunLoopContainsTimer(CFRunLoopGetCurrent(), timer, modal));
    // Ten 5 ms periods pass here, but the timer is only in Modal, so nothing may fire.
    EXPECT_EQ(kCFRunLoopRunTimedOut, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false));
    EXPECT_EQ(0, counter.m_Fired);
    CFRunLoopRunInMode(modal, 0.05, false);
    // Two firings out of about ten are enough, which leaves room for a slow machine.
    EXPECT_GE(counter.m_Fired, 2);
    // Invalidating takes the timer out of the loop but leaves our reference to be released below.
    CFRunLoopTimerInvalidate(timer);
    EXPECT_FALSE(CFRunLoopTimerIsValid(timer));
    EXPECT_FALSE(CFRunLoopContainsTimer(CFRunLoopGetCurrent(), timer, modal));
    const int fired = counter.m_Fired;
    CFRunLoopRunInMode(modal, 0.03, false);
    EXPECT_EQ(fired, counter.m_Fired);
    CFRelease(timer);
    CFRelease(modal);
}

TEST(CFRunLoop, ATimerMayRemoveAndReleaseItselfInItsCallout)
{
    SCounter counter;
    CFRunLoopTimerRef timer = NewTimer(counter, 0.001);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), timer, kCFRunLoopDefaultMode);
    counter.m_RemoveFrom = timer; // the callout gives up our reference
    // The 1 ms period would allow many firings in 30 ms, so a count of 1 shows that the removal
    // worked.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.03, false);
    EXPECT_EQ(1, counter.m_Fired);
}

TEST(CFRunLoop, PerformsFromOtherThreadsRunOnTheLoopsThread)
{
    struct SWork
    {
        std::thread::id m_RanOn;
        std::atomic<bool> m_Done{false};
    } work;
    CFRunLoopRef main = CFRunLoopGetCurrent();
    std::thread other([&] {
        EXPECT_NE(main, CFRunLoopGetCurrent());
        CFStandInRunLoopPerform(main,
                                [](void* info) {
                                    static_cast<SWork*>(info)->m_RanOn = std::this_thread::get_id();
                                    static_cast<SWork*>(info)->m_Done = true;
                                },
                                &work);
    });
    other.join();
    // The other thread has already ended, so a false flag shows the work was queued and not run
    // there.
    EXPECT_FALSE(work.m_Done);
    EXPECT_EQ(kCFRunLoopRunHandledSource, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0, true));
    EXPECT_TRUE(work.m_Done);
    EXPECT_EQ(std::this_thread::get_id(), work.m_RanOn);
}

TEST(CFRunLoop, StopEndsTheInnermostRun)
{
    CFRunLoopRef loop = CFRunLoopGetCurrent();
    // The stop arrives before any run has begun and must still end the next one, long before its 5
    // seconds are up.
    std::thread other([&] { CFRunLoopStop(loop); });
    other.join();
    EXPECT_EQ(kCFRunLoopRunStopped, CFRunLoopRunInMode(kCFRunLoopDefaultMode, 5.0, false));
    EXPECT_EQ(nullptr, CFRunLoopCopyCurrentMode(loop));
}

} // namespace
