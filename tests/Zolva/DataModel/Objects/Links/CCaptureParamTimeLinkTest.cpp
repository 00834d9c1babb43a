/*
 * Checks a link that moves its target towards the source value in a straight line over a duration,
 * 250 ms by default, instead of at once. A source change starts a transition, and timer steps then
 * write the value for the time passed until the end is reached. The end of a capture gesture on
 * the source is held back while a transition runs, so the target stays captured until it has
 * stopped moving. The tests set the clock by hand and fire the timer themselves, which makes each
 * step exact and repeatable.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamTimeLink.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/LinkTestSupport.h"
#include "Zolva/DataModel/TimeLinkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CClockedTimeLink;
using ZolvaTest::CEventLog;
using ZolvaTest::MakeParam;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

class CCaptureParamTimeLinkTest : public ::testing::Test
{
protected:
    CCaptureParamTimeLinkTest()
        : m_pSource(MakeParam(0.0, 1.0, 0.0)), m_pTarget(MakeParam(0.0, 1.0, 0.0)),
          m_pLink(new CClockedTimeLink(m_Timers, m_pSource.get(), m_pTarget.get()))
    {
        m_pLink->SetEnabled(true);
        m_Log.Watch(m_pTarget->GetBeginCaptureEvent(), "begin");
        m_Log.Watch(m_pTarget->GetEndCaptureEvent(), "end");
    }

    // Moves the clock to the time and runs one step.
    void StepAt(double ms)
    {
        // The clock must be set before the tick, since the step reads the time to find its place
        // on the line.
        m_pLink->m_NowMs = ms;
        m_Timers.Tick();
    }

    // Declared first because the link registers with it on construction and removes itself on
    // destruction. The parameters likewise come before the link, so they are destroyed after it.
    CRecordingTimerProvider m_Timers;
    std::unique_ptr<CCaptureParam> m_pSource;
    std::unique_ptr<CCaptureParam> m_pTarget;
    std::unique_ptr<CClockedTimeLink> m_pLink;
    CEventLog m_Log;
};

} // namespace

TEST_F(CCaptureParamTimeLinkTest, Transition_StepsExactlyOnTheLineAndEndsAtTheSourceValue)
{
    std::vector<bool> applyingInNotification;
    CEventLog valueLog;
    valueLog.Watch(m_pTarget->GetValueChangedEvent(), "changed",
                   [&] { applyingInNotification.push_back(m_pLink->IsApplying()); });

    m_pSource->SetValue(1.0);
    EXPECT_TRUE(m_pLink->IsTransitionRunning());
    // Starting a transition writes nothing; the target first moves on the next step.
    EXPECT_EQ(0.0, m_pTarget->GetValue());
    for (double ms : {50.0, 100.0, 150.0, 200.0})
    {
        StepAt(ms);
        // Compared without tolerance, so the expected value is computed as start + (end - start) *
        // fraction; at 50 ms this is 50 / 250 = 0.2.
        EXPECT_EQ(0.0 + (1.0 - 0.0) * (ms / 250.0), m_pTarget->GetValue()) << ms;
        EXPECT_TRUE(m_pLink->IsTransitionRunning());
    }
    StepAt(250.0);
    EXPECT_EQ(1.0, m_pTarget->GetValue());
    EXPECT_FALSE(m_pLink->IsTransitionRunning());
    // Four steps on the line and the final one make five notifications, each raised while the link
    // reports that it is applying.
    EXPECT_EQ(std::vector<bool>(5, true), applyingInNotification);
    EXPECT_FALSE(m_pLink->IsApplying());
    // Idle steps do nothing.
    StepAt(300.0);
    EXPECT_EQ("changed changed changed changed changed ", valueLog.Take());
}

TEST_F(CCaptureParamTimeLinkTest, LateStep_ClampsToTheEndAndOddValuesEndExactly)
{
    m_pSource->SetValue(0.7);
    // The step comes 750 ms late. The fraction stops at 1, so the target lands on 0.7 and does not
    // overshoot.
    StepAt(1000.0);
    EXPECT_EQ(0.7, m_pTarget->GetValue());
    EXPECT_FALSE(m_pLink->IsTransitionRunning());
}

TEST_F(CCaptureParamTimeLinkTest, DurationZero_MovesAtOnce_AndSettingItFinishesARunningTransition)
{
    m_pSource->SetValue(1.0);
    StepAt(100.0);
    EXPECT_EQ(0.4, m_pTarget->GetValue());
    // The rest of the way, from 0.4 to 1, is written inside the setter without a timer step.
    m_pLink->SetDuration(0);
    EXPECT_EQ(1.0, m_pTarget->GetValue());
    EXPECT_FALSE(m_pLink->IsTransitionRunning());

    m_pSource->SetValue(0.25);
    EXPECT_EQ(0.25, m_pTarget->GetValue());
    m_pLink->SetDuration(-5); // 0 to less than 0: nothing to finish
    EXPECT_EQ(0.25, m_pTarget->GetValue());
}

TEST_F(CCaptureParamTimeLinkTest, DurationZeroWhilePaused_LeavesTheTransitionRunning)
{
    m_pSource->SetValue(1.0);
    m_pLink->Pause(true);
    // A paused link does not write, so the setter cannot finish the transition and leaves it
    // running.
    m_pLink->SetDuration(0);
    EXPECT_TRUE(m_pLink->IsTransitionRunning());
    EXPECT_EQ(0.0, m_pTarget->GetValue());
}

TEST_F(CCaptureParamTimeLinkTest, ChangeInMidTransition_RestartsFromTheTargetsValue)
{
    m_pSource->SetValue(1.0);
    StepAt(100.0);
    ASSERT_EQ(0.4, m_pTarget->GetValue());
    // The new line starts at 100 ms from the target's 0.4, with a full duration of its own. At 150
    // ms a fifth has passed, giving 0.32, and the end falls at 350 ms.
    m_pSource->SetValue(0.0);
    StepAt(150.0);
    EXPECT_EQ(0.4 + (0.0 - 0.4) * (50.0 / 250.0), m_pTarget->GetValue());
    StepAt(350.0);
    EXPECT_EQ(0.0, m_pTarget->GetValue());
}

TEST_F(CCaptureParamTimeLinkTest, ClampingTarget_StopsAtTheEndOfTheDurationShortOfTheEndValue)
{
    m_pTarget->GetParamInfo().SetMax(0.5);
    m_pSource->SetValue(1.0);
    StepAt(200.0);
    EXPECT_EQ(0.5, m_pTarget->GetValue()); // 0.8 clamped
    EXPECT_TRUE(m_pLink->IsTransitionRunning());
    // Time ends the transition, not the value reached: the target can never hold 1, and waiting
    // for it would keep the transition running for ever.
    StepAt(250.0);
    EXPECT_EQ(0.5, m_pTarget->GetValue());
    EXPECT_FALSE(m_pLink->IsTransitionRunning());
}

TEST_F(CCaptureParamTimeLinkTest, EndOfGesture_WaitsForTheTransitionToFinish)
{
    m_pSource->BeginCapture();
    EXPECT_EQ("begin ", m_Log.Take());
    m_pSource->SetValue(1.0);
    // The target keeps its capture here because the transition has just started; the held end is
    // passed on by the step at 250 ms.
    m_pSource->EndCapture();
    EXPECT_TRUE(m_pTarget->IsCaptured());
    StepAt(100.0);
    EXPECT_EQ("", m_Log.Take());
    StepAt(250.0);
    EXPECT_FALSE(m_pTarget->IsCaptured());
    EXPECT_EQ("end ", m_Log.Take());

    // Idle: the end passes at once.
    m_pSource->BeginCapture();
    m_pSource->EndCapture();
    EXPECT_EQ("begin end ", m_Log.Take());
}

TEST_F(CCaptureParamTimeLinkTest, NewGestureWhileAnEndIsPending_LeavesTheEndPendingUntilTheTransitionEnds)
{
    m_pSource->BeginCapture();
    m_pSource->SetValue(1.0);
    m_pSource->EndCapture();
    // The target is still captured from the first gesture, so no second begin is sent to it.
    m_pSource->BeginCapture();
    EXPECT_EQ("begin ", m_Log.Take());
    EXPECT_TRUE(m_pTarget->IsCaptured());
    StepAt(250.0);
    EXPECT_FALSE(m_pTarget->IsCaptured());
    EXPECT_EQ("end ", m_Log.Take());
    // The source's later end finds no forwarded gesture.
    m_pSource->EndCapture();
    EXPECT_EQ("", m_Log.Take());
}

TEST_F(CCaptureParamTimeLinkTest, SourceMovedToTheTargetsValue_StartsNothingAndReleasesAPendingEnd)
{
    m_pSource->BeginCapture();
    m_pSource->SetValue(1.0);
    StepAt(100.0);
    m_pSource->EndCapture();
    EXPECT_EQ("begin ", m_Log.Take());
    // At 0.4 there is no way left to go. The running transition is dropped, and the held end must
    // be released here because no later step would do it.
    m_pSource->SetValue(m_pTarget->GetValue());
    EXPECT_FALSE(m_pLink->IsTransitionRunning());
    EXPECT_EQ("end ", m_Log.Take());
    EXPECT_EQ(0.4, m_pTarget->GetValue());
}

TEST_F(CCaptureParamTimeLinkTest, StepPeriod_RegisteredForTheLinksLife)
{
    std::unique_ptr<CCaptureParamTimeLink> link(new CCaptureParamTimeLink(m_Timers));
    EXPECT_EQ(50, link->GetRefreshTime());
    // Throws away the entry made by the constructor, so that the log below holds just the changes
    // of the period.
    m_Timers.TakeLog();
    // The period is already 50, so the timer is not registered again. A new period removes the old
    // registration before adding the next, and 0 is raised to 10.
    link->SetRefreshTime(50);
    link->SetRefreshTime(20);
    link->SetRefreshTime(0); // at least the data model's shortest period
    EXPECT_EQ((std::vector<std::string>{"remove", "add 20", "remove", "add 10"}), m_Timers.TakeLog());
    EXPECT_EQ(10, link->GetRefreshTime());
    EXPECT_EQ(250.0, link->GetDuration());
    link.reset();
    EXPECT_EQ(std::vector<std::string>{"remove"}, m_Timers.TakeLog());
    EXPECT_EQ(1u, m_Timers.Count()); // the fixture's link
}
