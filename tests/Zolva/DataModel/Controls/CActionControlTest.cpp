/*
 * Checks how a control follows the action it is connected to. Connecting another action announces
 * the new action first, and then the enabled state if it differs from that of the previous action.
 * While connected, the control relays the enabled changes of its current action, so it must drop
 * its listener on reconnecting and on destruction. Its capture bracket is separate from running
 * the action.
 */
#include "Zolva/DataModel/Controls/CActionControl.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"

#include <gtest/gtest.h>

using Zolva::DataModel::Controls::CActionControl;
using Zolva::DataModel::Objects::CAction;
using namespace ZolvaTest;

TEST(CActionControl, Connect_NotifiesActionChangedThenEnableChangedWhenTheStateDiffers)
{
    CAction enabled, alsoEnabled, disabled;
    disabled.SetEnabled(false);
    CActionControl control(enabled);
    EXPECT_EQ(&enabled, control.GetAction());
    EXPECT_TRUE(control.IsEnabled());
    CEventLog log;
    log.Watch(control.GetActionChangedEvent(), "action");
    log.Watch(control.GetEnabledChangedEvent(), "enable");

    control.Connect(disabled);
    EXPECT_EQ("action enable ", log.Take());
    EXPECT_FALSE(control.IsEnabled());
    control.Connect(alsoEnabled);
    EXPECT_EQ("action enable ", log.Take());
    control.Connect(enabled);
    // Both actions are enabled, so replacing one with the other changes the action but not the
    // state, and no enable event follows.
    EXPECT_EQ("action ", log.Take());

    // The action's own changes are relayed; the previous actions' are not.
    enabled.SetEnabled(false);
    // These two changes give the two relayed events. The change of the disconnected action after
    // them must add nothing.
    enabled.SetEnabled(true);
    disabled.SetEnabled(true);
    EXPECT_EQ("enable enable ", log.Take());
}

TEST(CActionControl, PressBracket_IsTheControlsOwn)
{
    int runs = 0;
    struct CCounter : Zolva::Core::ICommand
    {
        explicit CCounter(int& count) : m_Count(count) {}
        void Execute() override { ++m_Count; }
        int& m_Count;
    } command(runs);
    CAction action(&command, false);
    CActionControl control(action);
    CEventLog log;
    log.Watch(control.GetBeginCaptureEvent(), "begin");
    log.Watch(control.GetEndCaptureEvent(), "end");
    control.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    // Running the action between begin and end adds nothing to the log, and closing the bracket
    // does not run it again: the count stays at 1.
    action.Execute();
    control.EndCapture();
    EXPECT_EQ("begin end ", log.Take());
    EXPECT_EQ(1, runs);
    EXPECT_FALSE(action.IsRunning());
}

TEST(CActionControl, DestroyedControl_LeavesNoListenerOnTheAction)
{
    CAction action;
    {
        CActionControl control(action);
    }
    // A relay left on the action would run on a destroyed control here.
    action.SetEnabled(false);
}
