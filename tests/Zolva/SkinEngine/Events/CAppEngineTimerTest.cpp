/*
 * Checks a timer against a recording provider, which logs registrations and removals and makes the
 * timer elapse when a test calls Tick, so no real time passes. The tests change the period and the
 * enabled state and compare the log with the expected calls. TakeLog also empties the log, which
 * is why several tests call it once to drop the entries of their setup.
 */
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/SkinEngine/Events/CAppEngineTimer.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zolva::AppEngine::CAppEngineTimer;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

typedef std::vector<std::string> TimerCalls;

// A timer on a recording provider, with counters of its enabled-changed and elapsed notifications.
struct CTimerFixture
{
    CTimerFixture()
        : enabledListener([this] { ++enabledChanges; }), elapsedListener([this] { ++ticks; }), timer(timers)
    {
        timer.GetEnabledChangedEvent().AddListener(enabledListener);
        timer.GetElapsedEvent().AddListener(elapsedListener);
    }

    // The provider, the counters and the listeners come before the timer, so they are still alive
    // when the timer is destroyed and unregisters itself.
    CRecordingTimerProvider timers;
    int enabledChanges = 0;
    int ticks = 0;
    ZolvaTest::CFunctionCommand enabledListener;
    ZolvaTest::CFunctionCommand elapsedListener;
    CAppEngineTimer timer;
};

} // namespace

TEST(CAppEngineTimer, ANewTimerIsDisabledAndNotRegistered)
{
    CTimerFixture fixture;
    EXPECT_FALSE(fixture.timer.IsEnabled());
    EXPECT_EQ(0, fixture.timer.GetRefreshTime());
    EXPECT_EQ(0u, fixture.timers.Count());
    EXPECT_TRUE(fixture.timers.TakeLog().empty());
}

TEST(CAppEngineTimer, ADisabledTimerIsRegisteredOnlyWhenEnabledThenAtItsPeriod)
{
    CTimerFixture fixture;
    fixture.timer.SetRefreshTime(30);
    EXPECT_EQ(30, fixture.timer.GetRefreshTime());
    EXPECT_TRUE(fixture.timers.TakeLog().empty());
    EXPECT_EQ(0, fixture.enabledChanges);

    fixture.timer.SetEnabled(true);
    EXPECT_EQ(TimerCalls({"add 30"}), fixture.timers.TakeLog());
    EXPECT_EQ(30, fixture.timers.PeriodOf(&fixture.timer));
    EXPECT_EQ(1, fixture.enabledChanges);

    // Each call of the provider is one tick of the elapsed event.
    EXPECT_TRUE(fixture.timers.Tick());
    EXPECT_TRUE(fixture.timers.Tick());
    EXPECT_EQ(2, fixture.ticks);
}

TEST(CAppEngineTimer, APeriodOfZeroGoesToTheProviderUnchanged)
{
    CTimerFixture fixture;
    // No period was set, so the timer still has its initial 0 and hands that on without replacing
    // it by a default.
    fixture.timer.SetEnabled(true);
    EXPECT_EQ(TimerCalls({"add 0"}), fixture.timers.TakeLog());
}

TEST(CAppEngineTimer, AChangedPeriodRegistersAnEnabledTimerAgainAndTheSamePeriodDoesNot)
{
    CTimerFixture fixture;
    fixture.timer.SetRefreshTime(30);
    fixture.timer.SetEnabled(true);
    fixture.timers.TakeLog();

    fixture.timer.SetRefreshTime(30);
    EXPECT_TRUE(fixture.timers.TakeLog().empty());
    // A running timer takes a new period by leaving the provider and registering again. Its
    // enabled state does not change on the way, so the count of notifications stays at 1.
    fixture.timer.SetRefreshTime(50);
    EXPECT_EQ(TimerCalls({"remove", "add 50"}), fixture.timers.TakeLog());
    EXPECT_TRUE(fixture.timer.IsEnabled());
    EXPECT_EQ(1, fixture.enabledChanges);
}

TEST(CAppEngineTimer, DisablingAndEnablingNotifyTwiceAndRegisterOnce)
{
    CTimerFixture fixture;
    fixture.timer.SetRefreshTime(40);
    fixture.timer.SetEnabled(true);
    fixture.timers.TakeLog();
    fixture.enabledChanges = 0;

    fixture.timer.SetEnabled(false);
    EXPECT_EQ(0u, fixture.timers.Count());
    // Setting the state the timer already has does nothing. Of the four calls only two change it,
    // which gives one removal, one registration and two notifications.
    fixture.timer.SetEnabled(false);
    fixture.timer.SetEnabled(true);
    fixture.timer.SetEnabled(true);
    EXPECT_EQ(TimerCalls({"remove", "add 40"}), fixture.timers.TakeLog());
    EXPECT_EQ(2, fixture.enabledChanges);
    EXPECT_EQ(40, fixture.timers.PeriodOf(&fixture.timer));
}

TEST(CAppEngineTimer, DestroyingAnEnabledTimerUnregistersItAndNotifiesNothing)
{
    CRecordingTimerProvider timers;
    int enabledChanges = 0;
    ZolvaTest::CFunctionCommand enabledListener([&] { ++enabledChanges; });
    CAppEngineTimer* timer = new CAppEngineTimer(timers);
    timer->SetRefreshTime(20);
    timer->SetEnabled(true);
    // The listener is added after the timer was enabled, so only a notification sent by the
    // destruction could be counted.
    timer->GetEnabledChangedEvent().AddListener(enabledListener);
    timers.TakeLog();

    delete timer;
    EXPECT_EQ(TimerCalls({"remove"}), timers.TakeLog());
    EXPECT_EQ(0u, timers.Count());
    EXPECT_EQ(0, enabledChanges);

    // A disabled timer goes without a call to the provider.
    delete new CAppEngineTimer(timers);
    EXPECT_TRUE(timers.TakeLog().empty());
}
