/*
 * Tests the command that pops up the MIDI and automation menu of a control and carries out the
 * chosen item. Menu answers are queued first and consumed when Execute shows the menu, then the
 * tests look at the setting, the use-global flag, the fixture's log and a freshly built menu.
 * Learning and the settings panel outlast a single Execute: both belong to the command, stay
 * active between runs and end when it is destroyed. Learning, toggling automation and editing in
 * the panel switch the use-global flag off, while unlearning and dismissing leave it on.
 */
#include "Zolva/Audio/PluginEditor/CMIDIAutomSetupCommand.h"

#include "MIDISetupTestSupport.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamCheckBox.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"

#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>

#include <memory>
#include <string>

namespace {

using Zolva::Audio::Plugin::CAudioPluginSkinGUI;
using Zolva::DataModel::GUIWidgets::CGUISysParamCheckBox;
using namespace MIDISetupTest;

typedef CAudioPluginSkinGUI::CMIDIAutomSetupCommand Command;

class CMIDIAutomSetupCommandTest : public CSetupFixture
{
protected:
    void TearDown() override
    {
        // The command works on the base fixture's root, setting and capture, so it is destroyed
        // first. Queued menu answers are dropped too, or one left unused could answer a menu of a
        // later test.
        m_Command.reset();
        CocoaStandInClearModalSteps();
        CSetupFixture::TearDown();
    }
    // Replaces the current command. The new one is constructed before reset destroys the old one,
    // so for a moment both exist on the same setting. Without withUseGlobal the command gets a
    // null flag.
    Command& Make(bool output, bool withUseGlobal = true)
    {
        auto* useGlobal = &m_UseGlobal;
        if (!withUseGlobal)
            useGlobal = nullptr;
        m_Command.reset(new Command(m_Root, m_Setting, m_Message, m_Params.Param(0).GetInfo(), m_EditorCapture,
                                    useGlobal, output, &m_Listener));
        return *m_Command;
    }
    // Runs the command with the menu answered by the item (-1: dismissed).
    void Choose(long item)
    {
        if (item < 0)
            CocoaStandInQueueMenuDismiss();
        else
            CocoaStandInQueueMenuChoice(&item, 1);
        // The answer has to be queued by now, because Execute shows the menu and waits for it.
        m_Command->Execute();
    }
    // The state of the menu the command shows now: "checked" or "" and "enabled" or "disabled" per item.
    std::vector<std::string> MenuState()
    {
        // Builds a menu of its own through BuildMenu, so the state can be read without showing
        // anything or using up a queued answer.
        Zolva::GUI::CPopupMenu menu;
        m_Command->BuildMenu(menu);
        std::vector<std::string> state;
        for (NSInteger i = 0; i < 4; ++i)
        {
            const id item = ObjCSend<id, NSInteger>(menu.GetNativeMenu(), "itemAtIndex:", i);
            std::string text = ObjCSend<const char*>(ObjCSend(item, "title"), "UTF8String");
            // Cocoa's "on" state is 1; it is what draws the check mark.
            if (ObjCSend<NSInteger>(item, "state") == 1)
                text += " checked";
            if (!ObjCSend<BOOL>(item, "isEnabled"))
                text += " disabled";
            state.push_back(text);
        }
        return state;
    }

    int m_ListenerRuns = 0;
    ZolvaTest::CFunctionCommand m_Listener{[this] { ++m_ListenerRuns; }};
    std::unique_ptr<Command> m_Command;
};

TEST_F(CMIDIAutomSetupCommandTest, EnableAutomationIsDisabledForInputsAndTogglesWithACheckMarkForOutputs)
{
    Make(false);
    EXPECT_EQ((std::vector<std::string>{"MIDI Learn", "MIDI Unlearn", "Enable Automation disabled", "Settings..."}),
              MenuState());
    Choose(Command::kAutomationItem); // cannot be chosen: dismissed
    EXPECT_FALSE(m_Setting.IsAutomationEnabled());
    // The disabled item must not switch the use-global flag either.
    EXPECT_TRUE(m_UseGlobal.GetValue());

    Make(true);
    EXPECT_EQ("Enable Automation", MenuState()[2]);
    Choose(Command::kAutomationItem);
    EXPECT_TRUE(m_Setting.IsAutomationEnabled());
    EXPECT_EQ("Enable Automation checked", MenuState()[2]);
    // Turning automation on gives the control settings of its own, so it stops following the
    // global ones.
    EXPECT_FALSE(m_UseGlobal.GetValue());
    Choose(Command::kAutomationItem);
    EXPECT_FALSE(m_Setting.IsAutomationEnabled());
    EXPECT_EQ("Enable Automation", MenuState()[2]);
}

TEST_F(CMIDIAutomSetupCommandTest, MIDILearnTwiceStartsThenStopsLearningWithMIDIStayingOn)
{
    Make(false);
    Choose(Command::kLearnItem);
    EXPECT_TRUE(m_Command->IsLearning());
    EXPECT_EQ("MIDI Learn checked", MenuState()[0]);
    EXPECT_TRUE(m_Setting.IsMIDIEnabled());
    // The "own settings" entry goes with the use-global flag being switched off; it is missing
    // below, where unlearning keeps the flag.
    EXPECT_EQ((std::vector<std::string>{"begin", "own settings", "end"}), TakeLog());
    ReceiveMessage(4, 12);
    EXPECT_EQ(4, m_Setting.GetChannel());
    EXPECT_EQ(12, m_Setting.GetNumber());

    Choose(Command::kLearnItem);
    EXPECT_FALSE(m_Command->IsLearning());
    EXPECT_EQ("MIDI Learn", MenuState()[0]);
    EXPECT_TRUE(m_Setting.IsMIDIEnabled());
    // Learning has stopped, so channel 4 from the first message stays although MIDI is still
    // enabled.
    ReceiveMessage(5, 13);
    EXPECT_EQ(4, m_Setting.GetChannel());
}

TEST_F(CMIDIAutomSetupCommandTest, MIDIUnlearnOnlyClearsMIDIEnabledAndKeepsTheUseGlobalFlag)
{
    m_Setting.SetMIDIEnabled(true);
    m_Setting.SetChannel(3);
    m_Setting.SetNumber(7);
    Make(true);
    Choose(Command::kUnlearnItem);
    EXPECT_FALSE(m_Setting.IsMIDIEnabled());
    // Channel and number survive, so enabling MIDI again would find the old assignment.
    EXPECT_EQ(3, m_Setting.GetChannel());
    EXPECT_EQ(7, m_Setting.GetNumber());
    EXPECT_TRUE(m_UseGlobal.GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), TakeLog());

    // While learning it also stops learning.
    Choose(Command::kLearnItem);
    // Learning had enabled MIDI, so unlearning has two things to undo here: the learner and the
    // enabled flag.
    Choose(Command::kUnlearnItem);
    EXPECT_FALSE(m_Command->IsLearning());
    EXPECT_FALSE(m_Setting.IsMIDIEnabled());
}

TEST_F(CMIDIAutomSetupCommandTest, ADismissedMenuChangesNothingButStillBeginsAndEndsTheCapture)
{
    Make(true);
    Choose(-1);
    // The capture brackets the whole run of the menu, whatever the answer, so begin and end stay
    // paired.
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), TakeLog());
    EXPECT_FALSE(m_Command->IsLearning());
    EXPECT_FALSE(m_Setting.IsMIDIEnabled());
    EXPECT_EQ(nullptr, m_Command->GetDialog());
    EXPECT_EQ(0, m_ListenerRuns);
}

TEST_F(CMIDIAutomSetupCommandTest, WithoutUseGlobalValueLearningAndAutomationTouchOnlyTheSetting)
{
    Make(true, false);
    Choose(Command::kLearnItem);
    Choose(Command::kAutomationItem);
    EXPECT_TRUE(m_Setting.IsMIDIEnabled());
    EXPECT_TRUE(m_Setting.IsAutomationEnabled());
    // The flag exists in the fixture but was not passed to the command, so it keeps its initial
    // true.
    EXPECT_TRUE(m_UseGlobal.GetValue());
}

TEST_F(CMIDIAutomSetupCommandTest, TheEditorListenerHearsSettingAndUseGlobalChangesWhileTheCommandLives)
{
    Make(true);
    m_Setting.SetChannel(2);
    m_UseGlobal.SetValue(false);
    // One run for the channel and one for the flag.
    EXPECT_EQ(2, m_ListenerRuns);
    m_Command.reset();
    // Both calls are real changes, 2 to 3 and false to true, so a listener still attached would
    // raise the count above 2.
    m_Setting.SetChannel(3);
    m_UseGlobal.SetValue(true);
    EXPECT_EQ(2, m_ListenerRuns);
}

TEST_F(CMIDIAutomSetupCommandTest, SettingsOpensThePanelAtTheMouseReusesItAndEditsSwitchUseGlobalOff)
{
    Make(false);
    Choose(Command::kSettingsItem);
    Zolva::Audio::Plugin::CGUIControlSetupDialog* dialog = m_Command->GetDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsCreated());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Zolva::GUI::GetMouseScreenPosition(), dialog->GetPosition());
    // Throws away what opening the panel logged, leaving only the click's entries for the check
    // below.
    TakeLog();

    // An input panel has no automation box, so index 0 is MIDI.
    dynamic_cast<CGUISysParamCheckBox&>(*dialog->GetControls().at(0)).Click(); // MIDI
    EXPECT_TRUE(m_Setting.IsMIDIEnabled());
    EXPECT_FALSE(m_UseGlobal.GetValue());
    // The captures nest: the flag is switched off inside two open begins, and each is closed
    // again, so the edit stays a single gesture from outside.
    EXPECT_EQ((std::vector<std::string>{"begin", "begin", "own settings", "end", "end"}), TakeLog());

    // Closed by the user, the same panel opens again.
    dialog->Destroy();
    Choose(Command::kSettingsItem);
    // The same pointer shows that closing destroyed only the window, and that the command kept its
    // panel object.
    EXPECT_EQ(dialog, m_Command->GetDialog());
    EXPECT_TRUE(dialog->IsCreated());
    // Already open: brought to the front.
    Choose(Command::kSettingsItem);
    EXPECT_TRUE(dialog->IsCreated());
    EXPECT_TRUE(dialog->HasFocus());
}

TEST_F(CMIDIAutomSetupCommandTest, DestroyingTheCommandWhileLearningStopsLearningAndClosesThePanel)
{
    Make(false);
    Choose(Command::kSettingsItem);
    Choose(Command::kLearnItem);
    ASSERT_TRUE(m_Command->IsLearning());
    // Fetched while the command lives, since the panel belongs to it and GetDialog is gone after
    // the reset.
    const id panel = m_Command->GetDialog()->GetNativeHandle();
    ASSERT_NE(nil, panel);
    EXPECT_TRUE(ObjCSend<BOOL>(panel, "isVisible"));
    m_Command.reset();
    ReceiveMessage(8, 9);
    // The learner went with the command, so the message finds nobody to take channel 8 and the
    // setting keeps its initial 0.
    EXPECT_EQ(0, m_Setting.GetChannel());
}

} // namespace
