/*
 * Checks commands posted to a thread's run loop and timers that fire on it. The test thread plays
 * the GUI thread, so posted calls and timers wait until Pump or PumpFor runs its loop. The flag
 * passed along with a command to Post, Invoke and RemoveTimer hands over ownership, and the
 * destroyed counters show when a command is deleted.
 */
#include "Zolva/GUI/Mac/COSXThreadInvoker.h"
#include "Zolva/GUI/Mac/COSXTimerProvider.h"

#include "Support/TestCommands.h"

#include <AppKit/NSApplication.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/NSRunLoop.h>
#include <Foundation/NSThread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using Zolva::GUI::COSXThreadInvoker;
using Zolva::GUI::COSXTimerProvider;
using ZolvaTest::CFunctionCommand;

NSThread* CurrentThread()
{
    return static_cast<NSThread*>(ObjCSend(objc_getClass("NSThread"), "currentThread"));
}

CFRunLoopRef CurrentRunLoop()
{
    return ObjCSend<CFRunLoopRef>(ObjCSend(objc_getClass("NSRunLoop"), "currentRunLoop"), "getCFRunLoop");
}

// Runs the calling thread's run loop in the mode until the condition holds or the time is up (seconds).
bool Pump(const std::function<bool()>& done, double seconds = 2.0, CFStringRef mode = kCFRunLoopDefaultMode)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Runs in slices of at most 5 ms that end once a source is handled, so the condition is tested
    // again soon after it may have changed.
    while (!done() && std::chrono::steady_clock::now() < end)
        CFRunLoopRunInMode(mode, 0.005, true);
    // Asks once more, because the last slice may have met the condition just as the time ran out.
    return done();
}

void PumpFor(double seconds, CFStringRef mode = kCFRunLoopDefaultMode)
{
    // Keeps running after a source is handled, unlike Pump, which suits tests that expect nothing
    // to happen for a while.
    CFRunLoopRunInMode(mode, seconds, false);
}

TEST(COSXThreadInvoker, AnUnboundInvokerRunsNothingAndDeletesOwnedCommands)
{
    COSXThreadInvoker invoker;
    int destroyed = 0;
    bool ran = false;
    // Ownership passes even when the call fails: the command is deleted without having run.
    EXPECT_FALSE(invoker.Post(new CFunctionCommand([&] { ran = true; }, &destroyed), true));
    EXPECT_EQ(1, destroyed);
    // This command lives on the stack and must be passed with false. The count staying at 1 shows
    // that neither failed call deleted it.
    CFunctionCommand kept([&] { ran = true; }, &destroyed);
    EXPECT_FALSE(invoker.Post(&kept, false));
    EXPECT_FALSE(invoker.Invoke(&kept, false));
    EXPECT_EQ(1, destroyed);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(invoker.IsCurrentThread());
}

TEST(COSXThreadInvoker, PostedCallsRunWhenTheRunLoopRunsAndDroppedOnesNever)
{
    COSXThreadInvoker invoker(CurrentThread());
    EXPECT_TRUE(invoker.IsCurrentThread());
    int runs = 0, destroyed = 0;
    EXPECT_TRUE(invoker.Post(new CFunctionCommand([&] { ++runs; }, &destroyed), true));
    EXPECT_EQ(0, runs); // never inline
    EXPECT_TRUE(Pump([&] { return runs == 1; }));
    EXPECT_EQ(1, destroyed);

    EXPECT_TRUE(invoker.Post(new CFunctionCommand([&] { ++runs; }, &destroyed), true));
    EXPECT_TRUE(invoker.HasPendingCalls());
    invoker.DropPendingCalls();
    EXPECT_EQ(2, destroyed); // deleted by the drop
    // Runs the loop after the drop, so that a wake-up still pending from the post would show if it
    // ran the dropped call.
    PumpFor(0.02);
    EXPECT_EQ(1, runs);
    EXPECT_FALSE(invoker.HasPendingCalls());

    // Invoke on the bound thread runs at once.
    EXPECT_TRUE(invoker.Invoke(new CFunctionCommand([&] { ++runs; }, &destroyed), true));
    EXPECT_EQ(2, runs);
    // One deletion each from the posted, the dropped and the invoked command.
    EXPECT_EQ(3, destroyed);
}

TEST(COSXThreadInvoker, InvokeFromAnotherThreadWaitsForTheGUIRunLoop)
{
    COSXThreadInvoker invoker(CurrentThread());
    // Atomic because this thread polls it while the other one writes it. The plain result is read
    // after the join.
    std::atomic<int> stage(0);
    std::thread::id ranOn;
    bool result = false;
    CFunctionCommand command([&] { ranOn = std::this_thread::get_id(); });
    // Invoke blocks this thread until the run loop of the test thread has run the command. The
    // test therefore pumps before it joins; joining first would leave both threads waiting for
    // each other.
    std::thread other([&] {
        stage = 1;
        result = invoker.Invoke(&command, false);
        stage = 2;
    });
    EXPECT_TRUE(Pump([&] { return stage == 2; }));
    other.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(std::this_thread::get_id(), ranOn);

    // A call dropped before the GUI thread ran it: Invoke answers false once the run loop delivered it.
    bool ran = false;
    CFunctionCommand dropped([&] { ran = true; });
    stage = 0;
    std::thread another([&] {
        result = invoker.Invoke(&dropped, false);
        stage = 2;
    });
    // Waits until the other thread has queued its call. A drop before that would find nothing, and
    // the call would then run normally.
    while (!invoker.HasPendingCalls())
        std::this_thread::yield();
    invoker.DropPendingCalls();
    EXPECT_TRUE(Pump([&] { return stage == 2; }));
    another.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
}

TEST(COSXTimerProvider, OneTimerPerCommandWithTheLastPeriod)
{
    COSXTimerProvider timers(CurrentRunLoop());
    int fired = 0;
    CFunctionCommand command([&] { ++fired; });
    timers.AddTimer(1, &command);
    // Replaces the period of 1 instead of adding a second timer. If the first timer had survived,
    // it would fire during the pumping below.
    timers.AddTimer(100000, &command);
    PumpFor(0.03);
    EXPECT_EQ(0, fired);
    timers.AddTimer(2, &command);
    EXPECT_TRUE(Pump([&] { return fired >= 3; }));
    timers.RemoveTimer(&command, false);
    // The count may already be past 3, so the check compares with the value at removal.
    const int before = fired;
    PumpFor(0.02);
    EXPECT_EQ(before, fired);
    int destroyed = 0;
    timers.RemoveTimer(new CFunctionCommand({}, &destroyed), true); // no timer, still deleted
    EXPECT_EQ(1, destroyed);
    timers.AddTimer(1, nullptr);
}

TEST(COSXTimerProvider, TimersFireInModalAndTrackingModesAndFollowTheRunLoop)
{
    COSXTimerProvider timers(CurrentRunLoop());
    int fired = 0;
    CFunctionCommand command([&] { ++fired; });
    timers.AddTimer(2, &command);
    // A run loop serves only the timers registered for the mode it runs in. Taking the count anew
    // for each mode proves that the timer fires in that very mode.
    for (CFStringRef mode : {NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode, kCFRunLoopDefaultMode})
    {
        const int before = fired;
        EXPECT_TRUE(Pump([&] { return fired > before; }, 2.0, mode));
    }
    // Taking the run loop away silences the timer but keeps it: setting a run loop again restarts
    // it without another AddTimer. Detaching and attaching below do the same while the run loop
    // stays set.
    timers.SetRunLoop(nullptr);
    int before = fired;
    PumpFor(0.03);
    EXPECT_EQ(before, fired);
    timers.SetRunLoop(CurrentRunLoop());
    EXPECT_TRUE(Pump([&] { return fired > before; }));
    timers.DetachAllTimers();
    before = fired;
    PumpFor(0.03);
    EXPECT_EQ(before, fired);
    timers.AttachAllTimers();
    EXPECT_TRUE(Pump([&] { return fired > before; }));
    // The command is declared after the provider and destroyed before it, so its timer has to go
    // first.
    timers.RemoveTimer(&command, false);
}

TEST(COSXTimerProvider, ACommandMayRemoveAndDeleteItselfWhileItRuns)
{
    COSXTimerProvider timers(CurrentRunLoop());
    int fired = 0, destroyed = 0;
    // Created with an empty body, because the real one needs the command's own pointer.
    CFunctionCommand* command = new CFunctionCommand({}, &destroyed);
    command->SetBody([&, command] {
        ++fired;
        // Comes last in the body: the call may delete the command together with this lambda, so
        // nothing captured may be used after it.
        timers.RemoveTimer(command, true);
    });
    timers.AddTimer(1, command);
    EXPECT_TRUE(Pump([&] { return destroyed == 1; }));
    // Gives a timer that survived its command the time to fire again; the count has to stay at 1.
    PumpFor(0.02);
    EXPECT_EQ(1, fired);
}

} // namespace
