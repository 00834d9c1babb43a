/*
 * Checks an animator that takes a new value at once while its time link glides the animated
 * parameter towards it. Time stands still until StepAt sets the clock and fires the timers, so
 * each intermediate value can be computed exactly. Values also travel the other way: a change made
 * directly on the animated parameter is adopted by the animator, whereas the link's own steps are
 * not. Disabling, pausing, reconnecting and destroying the animator are checked for what they
 * leave on the parameter and the timers.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamAnimation.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/LinkTestSupport.h"
#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/DataModel/TimeLinkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CClockedTimeLink;
using ZolvaTest::CEventLog;
using ZolvaTest::HasListeners;
using ZolvaTest::MakeParam;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// An animator whose link runs on the test's clock.
class CClockedAnimation : public CCaptureParamAnimation
{
public:
    CClockedAnimation(CClockedTimeLink* link, ICaptureParam* animated)
        : CCaptureParamAnimation(link, animated), m_pClock(link)
    {
    }

    // The same link the base class received, kept under its concrete type so that tests can set
    // m_NowMs. This class does not delete it.
    CClockedTimeLink* m_pClock;
};

class CCaptureParamAnimationTest : public ::testing::Test
{
protected:
    // The parameter runs from 0 to 1 and starts at 0, so its value during a glide to 1 equals the
    // elapsed share of the transition.
    CCaptureParamAnimationTest()
        : m_pAnimated(MakeParam(0.0, 1.0, 0.0)),
          m_pAnimator(new CClockedAnimation(new CClockedTimeLink(m_Timers), m_pAnimated.get()))
    {
        m_Log.Watch(m_pAnimator->GetValueChangedEvent(), "changed");
    }

    void StepAt(double ms)
    {
        // The clock has to move before the tick, because the step works out its value from the
        // current time.
        m_pAnimator->m_pClock->m_NowMs = ms;
        m_Timers.Tick();
    }

    // Timers and parameter are declared before the animator that uses them, so they are built
    // earlier and destroyed later than it.
    CRecordingTimerProvider m_Timers;
    std::unique_ptr<CCaptureParam> m_pAnimated;
    std::unique_ptr<CClockedAnimation> m_pAnimator;
    CEventLog m_Log;
};

} // namespace

TEST_F(CCaptureParamAnimationTest, Enabled_SetValueNotifiesAtOnceAndGlidesTheAnimatedParameter)
{
    m_pAnimator->SetValue(1.0);
    EXPECT_EQ("changed ", m_Log.Take());
    // Nothing has ticked yet, so the animated parameter still has its old value.
    EXPECT_EQ(0.0, m_pAnimated->GetValue());
    for (double ms : {50.0, 100.0, 150.0, 200.0})
    {
        StepAt(ms);
        // The glide is linear over the default 250 ms: at 100 ms the value is 100 / 250 = 0.4,
        // while the animator shows the target all along.
        EXPECT_EQ(ms / 250.0, m_pAnimated->GetValue()) << ms;
        EXPECT_EQ(1.0, m_pAnimator->GetValue());
    }
    StepAt(250.0);
    EXPECT_EQ(1.0, m_pAnimated->GetValue());
    // The link's own steps are not adopted.
    EXPECT_EQ("", m_Log.Take());
}

TEST_F(CCaptureParamAnimationTest, ValueOutsideTheRange_HeldByTheAnimatorWhileTheAnimatedParameterClamps)
{
    m_pAnimator->SetValue(2.0);
    StepAt(1000.0);
    EXPECT_EQ(2.0, m_pAnimator->GetValue());
    // The parameter stops at its maximum of 1. This clamped value is not adopted as an outside
    // change, so the animator keeps 2 and notifies only once.
    EXPECT_EQ(1.0, m_pAnimated->GetValue());
    EXPECT_EQ("changed ", m_Log.Take());
}

TEST_F(CCaptureParamAnimationTest, Disabled_AppliesAtOnce_AndDisablingFinishesATransition)
{
    m_pAnimator->SetValue(1.0);
    StepAt(100.0);
    EXPECT_EQ(0.4, m_pAnimated->GetValue());
    CEventLog enabledLog;
    enabledLog.Watch(m_pAnimator->GetEnabledChangedEvent(), "enabled");
    // Disabling at 0.4 does not freeze the glide but jumps to its target of 1.
    m_pAnimator->SetEnabled(false);
    EXPECT_EQ(1.0, m_pAnimated->GetValue());
    // Already disabled, so this call adds no second "enabled" to the log.
    m_pAnimator->SetEnabled(false);
    EXPECT_EQ("enabled ", enabledLog.Take());

    m_pAnimator->SetValue(0.3);
    EXPECT_EQ(0.3, m_pAnimated->GetValue());
}

TEST_F(CCaptureParamAnimationTest, TransitionTimeSetWhileDisabled_UsedOnceEnabledAgain)
{
    m_pAnimator->SetEnabled(false);
    m_pAnimator->SetTransitionTime(1000);
    m_pAnimator->SetValue(1.0);
    EXPECT_EQ(1.0, m_pAnimated->GetValue());
    m_pAnimator->SetEnabled(true);
    // Fixes the start of the transition at 0, so that the step to 250 ms covers a quarter of the
    // 1000 ms: from 1 towards 0 this gives 0.75.
    m_pAnimator->m_pClock->m_NowMs = 0.0;
    m_pAnimator->SetValue(0.0);
    StepAt(250.0);
    EXPECT_EQ(0.75, m_pAnimated->GetValue());
}

TEST_F(CCaptureParamAnimationTest, OutsideChanges_AreAdopted)
{
    m_pAnimated->SetValue(0.6);
    EXPECT_EQ(0.6, m_pAnimator->GetValue());
    EXPECT_EQ("changed ", m_Log.Take());
    EXPECT_FALSE(m_pAnimator->m_pClock->IsTransitionRunning());
    // Also during a transition: the change wins and the transition stops.
    m_pAnimator->SetValue(0.0);
    StepAt(100.0);
    m_pAnimated->SetValue(0.9);
    EXPECT_EQ(0.9, m_pAnimator->GetValue());
    // Had the transition to 0 still been running, this step would have completed it and
    // overwritten the 0.9.
    StepAt(250.0);
    EXPECT_EQ(0.9, m_pAnimated->GetValue());
}

TEST_F(CCaptureParamAnimationTest, Descriptor_CopiedAndFollowed)
{
    EXPECT_EQ(1.0, m_pAnimator->GetInfo().GetMax());
    m_pAnimated->GetParamInfo().SetMax(4.0);
    EXPECT_EQ(4.0, m_pAnimator->GetInfo().GetMax());
}

TEST_F(CCaptureParamAnimationTest, Connect_AdoptsTheValueWithoutATransition_DisconnectLetsGo)
{
    std::unique_ptr<CCaptureParam> other = MakeParam(0.0, 10.0, 7.0);
    m_pAnimator->Connect(*other);
    EXPECT_EQ(other.get(), m_pAnimator->GetAnimated());
    EXPECT_EQ(7.0, m_pAnimator->GetValue());
    EXPECT_EQ(10.0, m_pAnimator->GetInfo().GetMax());
    EXPECT_FALSE(m_pAnimator->m_pClock->IsTransitionRunning());
    // Connecting to another parameter also has to release the previous one.
    EXPECT_FALSE(HasListeners(m_pAnimated->GetValueChangedEvent()));

    m_pAnimator->Disconnect();
    EXPECT_EQ(nullptr, m_pAnimator->GetAnimated());
    EXPECT_FALSE(HasListeners(other->GetValueChangedEvent()));
    other->GetParamInfo().SetMax(20.0); // no longer followed
    EXPECT_EQ(10.0, m_pAnimator->GetInfo().GetMax());
    m_pAnimator->SetValue(1.0); // writes nowhere
    EXPECT_EQ(7.0, other->GetValue());
}

TEST_F(CCaptureParamAnimationTest, Gestures_ReachTheAnimatedParameterAndEndAfterTheTransition)
{
    CEventLog gestures;
    gestures.Watch(m_pAnimated->GetBeginCaptureEvent(), "begin");
    gestures.Watch(m_pAnimated->GetEndCaptureEvent(), "end");
    m_pAnimator->BeginCapture();
    EXPECT_TRUE(m_pAnimator->IsCaptured());
    m_pAnimator->SetValue(1.0);
    // The animator's own gesture ends here, but the parameter is still to glide. Its "end" waits
    // for the last step, so that all the writes of the glide lie between "begin" and "end".
    m_pAnimator->EndCapture();
    EXPECT_FALSE(m_pAnimator->IsCaptured());
    EXPECT_EQ("begin ", gestures.Take());
    StepAt(250.0);
    EXPECT_EQ("end ", gestures.Take());
}

TEST_F(CCaptureParamAnimationTest, RefreshTimeAndPause_ReachTheLink)
{
    // Discards what setting up the animator logged, so that only the change of the refresh time is
    // compared.
    m_Timers.TakeLog();
    m_pAnimator->SetRefreshTime(20);
    EXPECT_EQ(20, m_pAnimator->GetRefreshTime());
    EXPECT_EQ((std::vector<std::string>{"remove", "add 20"}), m_Timers.TakeLog());
    m_pAnimator->Pause(true);
    m_pAnimator->SetValue(1.0);
    // The full transition time passes, but a paused link writes nothing.
    StepAt(250.0);
    EXPECT_EQ(0.0, m_pAnimated->GetValue());
    m_pAnimator->Pause(false);
    // This is 250 ms after resuming, enough to finish whether or not the paused time counts.
    StepAt(500.0);
    EXPECT_EQ(1.0, m_pAnimated->GetValue());
}

TEST(CCaptureParamAnimationLifetimeTest, Destruction_LeavesNothingOnTheParameterOrTheTimers)
{
    CRecordingTimerProvider timers;
    std::unique_ptr<CCaptureParam> animated = MakeParam(0.0, 1.0, 0.5);
    {
        CCaptureParamAnimation animator(timers, animated.get());
        EXPECT_EQ(0.5, animator.GetValue());
        EXPECT_EQ(250, animator.GetTransitionTime());
        EXPECT_TRUE(animator.IsEnabled());
        // The timer is registered from construction on, before any transition starts, so the
        // destructor has to remove it even if no value was ever set.
        EXPECT_EQ(1u, timers.Count());
    }
    EXPECT_EQ(0u, timers.Count());
    EXPECT_FALSE(HasListeners(animated->GetValueChangedEvent()));
    // Under AddressSanitizer a descriptor listener left behind fails here.
    animated->GetParamInfo().SetMax(2.0);
}
