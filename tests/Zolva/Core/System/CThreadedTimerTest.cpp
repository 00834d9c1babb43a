/*
 * Runs a threaded timer against a real message loop and checks where its clients run and how
 * enabling and disabling affect them. The timer is created, reconfigured and deleted on the loop's
 * thread through OnTarget, while the test thread waits on a latch that the client counts up.
 */
#include "Zolva/Core/System/CThreadedTimer.h"

#include "Zolva/Core/System/CMessageLoopThread.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Zolva::System;
using ZolvaTest::Threading::CCountingCommand;
using ZolvaTest::Threading::CFunctionCommand;
using ZolvaTest::Threading::CLatch;
using ZolvaTest::Threading::InvokeAndWait;

namespace {

// Runs a function on the target loop's thread (where the timer's owner calls it) and waits for it.
void OnTarget(CMessageLoop& target, std::function<void()> function)
{
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(InvokeAndWait(target, std::move(function)));
}

} // namespace

TEST(CThreadedTimer, ClientsRunOnTheTargetThread)
{
    CMessageLoopThread target;
    std::atomic<int> runs(0);
    std::atomic<int> offTarget(0);
    CLatch thrice;
    CFunctionCommand client([&] {
        if (!target.IsCurrentThread())
            ++offTarget;
        ++runs;
        thrice.CountUp();
    });
    CThreadedTimer* timer = nullptr;
    OnTarget(target, [&] {
        timer = new CThreadedTimer(&target, true);
        timer->AddTimer(10, &client);
    });
    EXPECT_TRUE(timer->IsEnabled());
    ASSERT_TRUE(thrice.WaitFor(3));
    // Clients run on this same thread, so none can be in the middle of a run while the timer is
    // taken down.
    OnTarget(target, [&] {
        timer->RemoveTimer(&client, false);
        delete timer; // still enabled: destruction stops the timing thread itself
    });
    EXPECT_EQ(0, offTarget);
}

TEST(CThreadedTimer, EnablingStartsAndDisablingStopsTheTimingThreadWithOneNotificationPerChange)
{
    CMessageLoopThread target;
    CLatch ran;
    CFunctionCommand client([&] { ran.CountUp(); });
    CCountingCommand notifications;
    CThreadedTimer* timer = nullptr;
    OnTarget(target, [&] {
        timer = new CThreadedTimer(&target, false);
        timer->GetEnabledChangedEvent().AddListener(&notifications);
        timer->AddTimer(10, &client);
        timer->SetEnabled(false); // no change
    });
    EXPECT_FALSE(timer->IsEnabled());
    EXPECT_EQ(0, notifications.Runs());
    EXPECT_EQ(0, ran.Count()); // nothing keeps time while disabled

    OnTarget(target, [&] { timer->SetEnabled(true); });
    EXPECT_EQ(1, notifications.Runs());
    ASSERT_TRUE(ran.WaitFor(2));

    // The second call changes nothing, so the notification count rises only from 1 to 2.
    OnTarget(target, [&] {
        timer->SetEnabled(false);
        timer->SetEnabled(false);
    });
    EXPECT_EQ(2, notifications.Runs());
    EXPECT_FALSE(timer->IsEnabled());

    // Enabled again, the clients that stayed registered run again.
    const int before = ran.Count();
    // The latch counts all runs since the test began, so waiting for two more than the earlier
    // count proves new runs.
    OnTarget(target, [&] { timer->SetEnabled(true); });
    ASSERT_TRUE(ran.WaitFor(before + 2));
    OnTarget(target, [&] {
        timer->SetEnabled(false);
        timer->RemoveTimer(&client, false);
        delete timer;
    });
    // Enabled, disabled, enabled, disabled: four changes. The two redundant calls add none.
    EXPECT_EQ(4, notifications.Runs());
}
