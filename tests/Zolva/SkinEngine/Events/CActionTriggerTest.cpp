/*
 * Drives an action trigger with real event providers and checks when its action runs: at once,
 * when a posted run executes, when a pause ends, or not at all because a condition forbids it.
 * Most tests use CTriggerFixture, whose holding invoker keeps posted runs until RunPosted, so the
 * state between a firing and its run can be examined. The counting skin user interface shows the
 * capture level, which a firing during a gesture raises and which drops again when the run is
 * over, meets a pause or is disconnected. Tests that make their own triggers call Disconnect
 * before destroying them.
 */
#include "SkinEventsTestSupport.h"

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TParametrizedCaptureObject.h"
#include "Zolva/Math/Formula/FormulaToFunction.h"
#include "Zolva/SkinEngine/Events/CActionTrigger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using Zolva::AppEngine::CActionTrigger;
using SkinEventsTest::CCountedAction;
using SkinEventsTest::CCountingSkinUI;
using ZolvaTest::Threading::CHoldingInvoker;
namespace Objects = Zolva::DataModel::Objects;

namespace {

// A condition over a constant formula that counts its destruction.
class CTriggerTestCondition : public Objects::CParametrizedCaptureParam
{
public:
    // A null counter is allowed and means that nothing is counted. A counter that is given must
    // outlive the last share of the condition, because the destructor writes to it.
    CTriggerTestCondition(const char* formula, int* destroyed = nullptr)
        : Objects::CParametrizedCaptureParam(Zolva::Math::FormulaToParametrizedConstant(formula)),
          m_pDestroyed(destroyed)
    {
    }
    ~CTriggerTestCondition() override
    {
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }

private:
    int* m_pDestroyed;
};

// A trigger on an event, running a counted action, with a holding invoker and a counting skin user interface.
struct CTriggerFixture
{
    // The trigger takes the addresses of the invoker and the skin user interface, which are
    // declared before it and so are already constructed here.
    CTriggerFixture() : trigger(&invoker, &skinUI)
    {
        trigger.SetEventProvider(&event);
        trigger.SetAction(&counted.action);
    }
    // The destructor body runs before any member is destroyed, so the trigger lets go of the event
    // and the action while both still exist.
    ~CTriggerFixture() { trigger.Disconnect(); }

    // An asynchronous trigger fired while the user holds the skin (a gesture has begun).
    void FireAsyncDuringAGesture()
    {
        // The flag and the capture must both be in place before Notify, because the trigger takes
        // its hold at the firing. The gesture brings the level to 1 and the hold brings it to 2.
        trigger.SetAsync(true);
        skinUI.BeginCapture();
        event.Notify();
    }

    CHoldingInvoker invoker;
    CCountingSkinUI skinUI;
    Zolva::Core::CEventProvider event;
    CCountedAction counted;
    // Declared last and so destroyed first, while everything it points to is still there.
    CActionTrigger trigger;
};

} // namespace

TEST(CActionTrigger, EachNotificationOfItsProviderRunsTheAction)
{
    CTriggerFixture fixture;
    fixture.event.Notify();
    fixture.event.Notify();
    EXPECT_EQ(2, fixture.counted.runs);
    EXPECT_EQ(&fixture.event, fixture.trigger.GetEventProvider());
    EXPECT_EQ(0, fixture.invoker.PostedCount());

    // Moving to another provider stops listening to the first one.
    Zolva::Core::CEventProvider other;
    fixture.trigger.SetEventProvider(&other);
    fixture.event.Notify();
    EXPECT_EQ(2, fixture.counted.runs);
    other.Notify();
    EXPECT_EQ(3, fixture.counted.runs);

    // A disabled action does not run; a trigger without an action fires harmlessly.
    fixture.counted.action.SetEnabled(false);
    other.Notify();
    EXPECT_EQ(3, fixture.counted.runs);
    fixture.trigger.SetAction(nullptr);
    other.Notify();
    EXPECT_EQ(3, fixture.counted.runs);
    // The local provider is declared after the fixture and is destroyed before it, so the trigger
    // has to stop listening to it here.
    fixture.trigger.SetEventProvider(nullptr);
}

TEST(CActionTrigger, AfterDisconnectItsFormerProviderNoLongerReachesIt)
{
    // Counted before the fixture is made, so that the count outlives the trigger that holds the condition.
    int destroyed = 0;
    CTriggerFixture fixture;
    std::shared_ptr<CActionTrigger::Condition> condition(new CTriggerTestCondition("1", &destroyed));
    fixture.trigger.SetCondition(condition);
    // Both flags are set to true before Disconnect, so that the checks below can tell a kept value
    // from one that was reset.
    fixture.trigger.SetAsync(true);
    fixture.trigger.Pause(true);
    fixture.trigger.Disconnect();
    EXPECT_EQ(nullptr, fixture.trigger.GetEventProvider());
    EXPECT_EQ(nullptr, fixture.trigger.GetAction());
    // The condition stays; the flags keep their values.
    EXPECT_EQ(condition.get(), fixture.trigger.GetCondition());
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(fixture.trigger.IsAsync());
    EXPECT_TRUE(fixture.trigger.IsPaused());

    // The pause is lifted and the queue is run because a firing that still got through would
    // otherwise stay hidden as a pending or a posted run.
    fixture.trigger.Pause(false);
    fixture.event.Notify();
    fixture.invoker.RunPosted();
    EXPECT_EQ(0, fixture.counted.runs);
    EXPECT_FALSE(fixture.trigger.IsPending());
}

TEST(CActionTrigger, TheConditionLetsTheActionRunUnlessItReadsZeroOrNaN)
{
    struct SCase
    {
        const char* formula; // null: no condition
        bool runs;
    };
    const SCase cases[] = {
        {nullptr, true}, {"0", false}, {"log(-1)", false}, {"0/0", false}, {"-1", true}, {"0.5", true}, {"0.000001", true},
    };
    // The values -1 and 0.000001 both let the action run, so the condition is neither a test for a
    // positive number nor a comparison with a threshold such as 0.5.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.formula ? c.formula : "no condition");
        CTriggerFixture fixture;
        if (c.formula)
        {
            // Parsing the formula once by itself rules out that a case passes only because its
            // text is no valid formula. The unique pointer frees the parsed function again.
            ASSERT_NE(nullptr, std::unique_ptr<Zolva::Math::TIParametrizedFunction<Zolva::Math::IConstant>>(
                                   Zolva::Math::FormulaToParametrizedConstant(c.formula)));
            std::shared_ptr<CActionTrigger::Condition> condition(new CTriggerTestCondition(c.formula));
            // These two cases must really read NaN, or their expectation would only repeat the
            // case of zero.
            if (std::string(c.formula) == "log(-1)" || std::string(c.formula) == "0/0")
            {
                ASSERT_TRUE(std::isnan(condition->GetValue()));
            }
            fixture.trigger.SetCondition(condition);
        }
        fixture.event.Notify();
        EXPECT_EQ(c.runs ? 1 : 0, fixture.counted.runs);
    }
}

TEST(CActionTrigger, AnAsynchronousTriggerReadsItsConditionWhenThePostedRunExecutes)
{
    CTriggerFixture fixture;
    Objects::CCaptureParam gate;
    gate.GetParamInfo().SetMax(1);
    // Held by its parametrized type because ConnectParam is called on it; the trigger then shares
    // the same object.
    std::shared_ptr<Objects::CParametrizedCaptureParam> condition(new CTriggerTestCondition("gate"));
    condition->ConnectParam("gate", gate);
    fixture.trigger.SetCondition(condition);
    fixture.trigger.SetAsync(true);

    // The gate has not been given a value yet, and the run is posted all the same. The 1 set
    // before RunPosted is what lets it through.
    fixture.event.Notify();
    EXPECT_EQ(1, fixture.invoker.PostedCount());
    EXPECT_EQ(0, fixture.counted.runs);
    gate.SetValue(1);
    fixture.invoker.RunPosted();
    EXPECT_EQ(1, fixture.counted.runs);

    // The reverse order: the gate is 1 at the firing and 0 when the posted run executes, so the
    // count stays at 1.
    fixture.event.Notify();
    gate.SetValue(0);
    fixture.invoker.RunPosted();
    EXPECT_EQ(1, fixture.counted.runs);

    // Disconnecting the trigger disconnects the condition from what it reads.
    fixture.trigger.Disconnect();
    // The condition would read 1 here if it were still connected to the gate.
    gate.SetValue(1);
    EXPECT_EQ(0, condition->GetValue());
}

TEST(CActionTrigger, FiringsDuringAPauseGiveOneRunWhenItEnds)
{
    CTriggerFixture fixture;
    fixture.trigger.Pause(true);
    // Pausing does not nest: after two calls with true, the single call with false below ends the
    // pause.
    fixture.trigger.Pause(true);
    // Three firings leave one pending run rather than a count of them, so the runs go from 0 to 1
    // when the pause ends.
    for (int i = 0; i < 3; ++i)
        fixture.event.Notify();
    EXPECT_EQ(0, fixture.counted.runs);
    EXPECT_TRUE(fixture.trigger.IsPending());
    fixture.trigger.Pause(false);
    EXPECT_EQ(1, fixture.counted.runs);
    EXPECT_FALSE(fixture.trigger.IsPending());
    // Resuming again, or a pause without firings, runs nothing more.
    fixture.trigger.Pause(false);
    fixture.trigger.Pause(true);
    fixture.trigger.Pause(false);
    EXPECT_EQ(1, fixture.counted.runs);
}

TEST(CActionTrigger, AnAsynchronousFiringDuringAGestureKeepsTheSkinCapturedUntilItsRunExecuted)
{
    CTriggerFixture fixture;
    fixture.FireAsyncDuringAGesture();
    EXPECT_EQ(1, fixture.trigger.GetCaptureHolds());
    // One level belongs to the gesture and one to the trigger, so the user's EndCapture lowers the
    // count from 2 to 1 and no end notification goes out.
    EXPECT_EQ(2, fixture.skinUI.m_Count);

    // The user lets go: the skin stays captured while the run waits.
    fixture.skinUI.EndCapture();
    EXPECT_TRUE(fixture.skinUI.IsCaptured());
    EXPECT_EQ(0, fixture.skinUI.m_Ends);

    // The hold is given back with the run: the count falls from 1 to 0, and this is the moment of
    // the single end notification.
    fixture.invoker.RunPosted();
    EXPECT_EQ(1, fixture.counted.runs);
    EXPECT_EQ(0, fixture.trigger.GetCaptureHolds());
    EXPECT_FALSE(fixture.skinUI.IsCaptured());
    EXPECT_EQ(1, fixture.skinUI.m_Begins);
    EXPECT_EQ(1, fixture.skinUI.m_Ends);

    // Without a gesture no capture level is taken.
    fixture.event.Notify();
    EXPECT_EQ(0, fixture.trigger.GetCaptureHolds());
    EXPECT_EQ(0, fixture.skinUI.m_Count);
    fixture.invoker.RunPosted();
    EXPECT_EQ(2, fixture.counted.runs);
    EXPECT_EQ(1, fixture.skinUI.m_Begins);
}

TEST(CActionTrigger, AHeldRunThatMeetsAPauseGivesItsHoldBackAndRunsOnceWhenThePauseEnds)
{
    CTriggerFixture fixture;
    fixture.FireAsyncDuringAGesture();
    // The pause begins after the run was posted, so it can only be noticed when that run executes.
    fixture.trigger.Pause(true);
    fixture.skinUI.EndCapture();
    // The posted run becomes a pending one and returns its hold. Kept, the hold would leave the
    // skin captured for the whole pause although the user has let go.
    fixture.invoker.RunPosted();
    EXPECT_EQ(0, fixture.counted.runs);
    EXPECT_TRUE(fixture.trigger.IsPending());
    EXPECT_EQ(0, fixture.trigger.GetCaptureHolds());
    EXPECT_FALSE(fixture.skinUI.IsCaptured());

    fixture.trigger.Pause(false);
    // The trigger is still asynchronous, so the queue is run before the result is counted.
    fixture.invoker.RunPosted();
    EXPECT_EQ(1, fixture.counted.runs);
}

TEST(CActionTrigger, ASynchronousFiringDuringAGestureHoldsTheSkinOnlyWhileItRuns)
{
    CTriggerFixture fixture;
    // A capture count is never negative, so -1 shows a probe that did not run.
    int countDuringRun = -1;
    ZolvaTest::CFunctionCommand probe([&] { countDuringRun = fixture.skinUI.m_Count; });
    Objects::CAction probing(&probe, false);
    fixture.trigger.SetAction(&probing);
    fixture.skinUI.BeginCapture();
    fixture.event.Notify();
    EXPECT_EQ(2, countDuringRun);
    EXPECT_EQ(1, fixture.skinUI.m_Count);
    EXPECT_EQ(0, fixture.trigger.GetCaptureHolds());
    EXPECT_EQ(0, fixture.skinUI.m_Ends);
    // The probing action is destroyed before the fixture, so the trigger must let go of it first.
    fixture.trigger.SetAction(nullptr);
}

TEST(CActionTrigger, DisconnectGivesBackTheHoldsOfRunsStillPosted)
{
    CTriggerFixture fixture;
    fixture.FireAsyncDuringAGesture();
    // Each firing takes a hold of its own: 1 for the gesture and 2 for the posted runs make 3, and
    // Disconnect brings the count back to 1.
    fixture.event.Notify();
    EXPECT_EQ(2, fixture.trigger.GetCaptureHolds());
    EXPECT_EQ(3, fixture.skinUI.m_Count);
    fixture.trigger.Disconnect();
    EXPECT_EQ(0, fixture.trigger.GetCaptureHolds());
    EXPECT_EQ(1, fixture.skinUI.m_Count);
    // The posted runs find nothing to run and nothing to give back.
    fixture.invoker.RunPosted();
    EXPECT_EQ(0, fixture.counted.runs);
    EXPECT_EQ(1, fixture.skinUI.m_Count);
    fixture.skinUI.EndCapture();
    EXPECT_EQ(1, fixture.skinUI.m_Ends);
}

TEST(CActionTrigger, APostedRunNeverReachesATriggerThatIsGone)
{
    CHoldingInvoker invoker;
    CCountingSkinUI skinUI;
    Zolva::Core::CEventProvider event;
    CCountedAction counted;
    // Made on the heap so that it can be deleted while the invoker still keeps two runs posted for
    // it.
    CActionTrigger* trigger = new CActionTrigger(&invoker, &skinUI);
    trigger->SetEventProvider(&event);
    trigger->SetAction(&counted.action);
    trigger->SetAsync(true);
    event.Notify();
    event.Notify();
    EXPECT_EQ(2, invoker.PostedCount());
    trigger->Disconnect();
    delete trigger;
    // The posted runs execute after the trigger has been deleted, so they must find out that it is
    // gone without using it.
    invoker.RunPosted();
    EXPECT_EQ(0, counted.runs);
    EXPECT_EQ(0, invoker.PostedCount());
}

TEST(CActionTrigger, WithoutAnInvokerOrWhenNotAsynchronousTheRunIsImmediate)
{
    Zolva::Core::CEventProvider event;
    CCountedAction counted;
    // Both pointers may be null. Without an invoker there is nowhere to post, so the asynchronous
    // flag has no effect.
    CActionTrigger trigger(nullptr, nullptr);
    trigger.SetEventProvider(&event);
    trigger.SetAction(&counted.action);
    trigger.SetAsync(true);
    event.Notify();
    EXPECT_EQ(1, counted.runs);
    trigger.Disconnect();

    CTriggerFixture fixture;
    fixture.trigger.SetAsync(false);
    fixture.event.Notify();
    EXPECT_EQ(0, fixture.invoker.PostedCount());
    EXPECT_EQ(1, fixture.counted.runs);
}

TEST(CActionTrigger, TheSharedConditionIsFreedOnceWithTheLastTrigger)
{
    int destroyed = 0;
    std::shared_ptr<CActionTrigger::Condition> condition(new CTriggerTestCondition("1", &destroyed));
    CActionTrigger* triggers[3];
    for (CActionTrigger*& trigger : triggers)
    {
        trigger = new CActionTrigger(nullptr, nullptr);
        trigger->SetCondition(condition);
    }
    // From here on only the three triggers share the condition.
    condition.reset();
    for (int i = 0; i < 2; ++i)
    {
        triggers[i]->Disconnect();
        delete triggers[i];
        EXPECT_EQ(0, destroyed);
    }
    // Replacing the condition drops the trigger's share, and the last share frees it.
    int replacementDestroyed = 0;
    // This trigger holds the last share of the first condition, so that one is destroyed during
    // the call while the trigger lives on.
    triggers[2]->SetCondition(
        std::shared_ptr<CActionTrigger::Condition>(new CTriggerTestCondition("1", &replacementDestroyed)));
    EXPECT_EQ(1, destroyed);
    triggers[2]->Disconnect();
    delete triggers[2];
    EXPECT_EQ(1, destroyed);
    EXPECT_EQ(1, replacementDestroyed);
}

TEST(CActionTrigger, AnActionMayTakeItsTriggerDownWhileTheSkinIsCaptured)
{
    for (bool async : {false, true})
    {
        SCOPED_TRACE(async ? "asynchronous" : "synchronous");
        CHoldingInvoker invoker;
        CCountingSkinUI skinUI;
        Zolva::Core::CEventProvider event;
        CActionTrigger* trigger = new CActionTrigger(&invoker, &skinUI);
        int runs = 0;
        // The action deletes the trigger that is running it, so once the action returns the
        // trigger's code must not touch its own members, not even to give back its hold.
        ZolvaTest::CFunctionCommand teardown([&] {
            ++runs;
            trigger->Disconnect();
            delete trigger;
        });
        Objects::CAction action(&teardown, false);
        trigger->SetEventProvider(&event);
        trigger->SetAction(&action);
        trigger->SetAsync(async);
        // A capture is open so that the trigger has a hold to return. The count of 1 at the end is
        // the gesture's own level.
        skinUI.BeginCapture();
        event.Notify();
        // Executes the asynchronous run; in the synchronous round nothing was posted and the
        // action has already run.
        invoker.RunPosted();
        EXPECT_EQ(1, runs);
        EXPECT_EQ(1, skinUI.m_Count);
        // A second firing shows that the deleted trigger is no longer registered with the
        // provider.
        event.Notify();
        EXPECT_EQ(0, invoker.PostedCount());
        EXPECT_EQ(1, runs);
    }
}
