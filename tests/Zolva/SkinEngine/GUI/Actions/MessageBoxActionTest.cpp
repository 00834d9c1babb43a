// The message box action: its buttons, time-out, style, result and button actions.

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/CShowMessageBoxAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/CShowMessageBoxActionFactory.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/Core/Core/Commands/TCommand.h"

#include <AppKit/AppKit.h>

#include <chrono>
#include <memory>

using namespace BuiltInActionTest;
using Zolva::AppEngine::CShowMessageBoxAction;

namespace {

// Tests come in two kinds: Make checks what the factory reads from attributes without a model, and
// LoadBox runs a real box from model text and reads the outcome from "answer" and from the
// counting actions.
class MessageBoxActionTest : public CModalTest
{
protected:
    // A model with the parameter "answer" and the box of the attributes.
    bool LoadBox(const std::string& attributes)
    {
        // The range covers the results a box can write: -1 for a time-out without close button,
        // and 0 to 3 for the four buttons.
        return m.Load("<PARAM id='answer' min='-1' max='3' default='9'/>"
                      "<ACTION type='DisplayMessageBox' id='box' " +
                          attributes + "/>",
                      {"box"});
    }

    // The result is null when the factory makes another type, so callers check it before use.
    static std::unique_ptr<CShowMessageBoxAction> Make(
        const std::vector<std::pair<const char*, const char*>>& values)
    {
        Zolva::Containers::CNamedAttributes attributes;
        for (const auto& value : values)
            attributes.SetValue(value.first, value.second);
        const Zolva::AppEngine::CShowMessageBoxActionFactory factory;
        return std::unique_ptr<CShowMessageBoxAction>(
            dynamic_cast<CShowMessageBoxAction*>(factory.CreateAction(attributes)));
    }

    SBuiltInModel m;
};

// An action that counts its runs, published in a model.
struct SCountingAction
{
    explicit SCountingAction(Zolva::AppEngine::ISkinModel& model, const char* id)
        : m_Command(this, &SCountingAction::Count)
    {
        EXPECT_TRUE(model.AddAction(id, new Zolva::DataModel::Objects::CAction(&m_Command, false), nullptr, true));
    }
    void Count() { ++m_Runs; }

    int m_Runs = 0;
    Zolva::Core::TCommand<SCountingAction> m_Command;
};

} // namespace

TEST_F(MessageBoxActionTest, Factory_ReadsButtonsUpToTheFirstAbsentOneAndKeywordsExactly)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> m_Values;
        int m_Buttons;
        int m_Style;
        int m_TimeOut;
        int m_Close;
    };
    // Buttons are counted from button0 up to the first gap, so button0 with button2 counts as 1
    // and button1 alone as 0. Unknown or differently cased keywords fall back to style 0 or close
    // button -1, and a time-out that is not a number to -1. The close button is not checked
    // against the count: "button2" gives 2 with no buttons at all.
    const Case cases[] = {
        {{}, 0, 0, -1, -1},
        {{{"button0", "A"}, {"button2", "C"}}, 1, 0, -1, -1},
        {{{"button0", "A"}, {"button1", "B"}, {"button2", "C"}, {"button3", "D"}}, 4, 0, -1, -1},
        {{{"button1", "B"}}, 0, 0, -1, -1},
        {{{"style", "info"}}, 0, 1, -1, -1},
        {{{"style", "error"}}, 0, 2, -1, -1},
        {{{"style", "warning"}}, 0, 3, -1, -1},
        {{{"style", "Warning"}}, 0, 0, -1, -1},
        {{{"style", "none"}, {"timeout", "5"}}, 0, 0, 5, -1},
        {{{"timeout", "soon"}, {"close_button", "button2"}}, 0, 0, -1, 2},
        {{{"close_button", "Button1"}}, 0, 0, -1, -1},
        {{{"close_button", "button4"}}, 0, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CShowMessageBoxAction> action = Make(c.m_Values);
        ASSERT_NE(nullptr, action);
        EXPECT_EQ(c.m_Buttons, action->GetButtonCount());
        EXPECT_EQ(c.m_Style, action->GetStyle());
        EXPECT_EQ(c.m_TimeOut, action->GetTimeOut());
        EXPECT_EQ(c.m_Close, action->GetCloseButton());
    }
}

TEST_F(MessageBoxActionTest, AButtonWithoutItsPredecessorIsNotShown)
{
    ASSERT_TRUE(LoadBox("title='Sure?' message='It goes.' button0='Yes' button2='Later' style='Warning' "
                        "result_param_id='answer'"));
    SBoxSeen seen;
    // This queues two steps, the look and the press, and has to come before Run, which does not
    // return until the box is closed.
    AnswerNextBox(seen, 0);
    ASSERT_TRUE(m.Run("box"));
    // "Later" is dropped because button1 is missing, although button2 has a text.
    EXPECT_EQ((std::vector<std::string>{"Yes"}), seen.m_Buttons);
    EXPECT_EQ("Sure?", seen.m_Title);
    EXPECT_EQ("It goes.", seen.m_Text);
    // "Warning" is not "warning": the style stays none.
    EXPECT_EQ(static_cast<unsigned long>(NSInformationalAlertStyle), seen.m_Style);
    EXPECT_EQ(0, m.Param("answer")->GetValue());
}

TEST_F(MessageBoxActionTest, TheStylesReachTheBox)
{
    struct Case
    {
        const char* m_Style;
        unsigned long m_AlertStyle;
    };
    // The informational style is also what a box without a valid style shows, so "info" alone
    // would not prove that the attribute arrives; the other two rows do.
    for (const Case& c : {Case{"error", NSCriticalAlertStyle}, Case{"warning", NSWarningAlertStyle},
                          Case{"info", NSInformationalAlertStyle}})
    {
        SBuiltInModel model;
        ASSERT_TRUE(model.Load(std::string("<ACTION type='DisplayMessageBox' id='box' style='") + c.m_Style + "'/>",
                               {"box"}));
        SBoxSeen seen;
        AnswerNextBox(seen, 0);
        ASSERT_TRUE(model.Run("box"));
        EXPECT_EQ(c.m_AlertStyle, seen.m_Style) << c.m_Style;
    }
}

TEST_F(MessageBoxActionTest, ThePressedButtonIsWrittenAndItsActionRuns)
{
    // The actions must be in the model before the box is loaded, since the box looks up its button
    // actions while it is linked.
    SCountingAction first(m.model, "first");
    SCountingAction second(m.model, "second");
    // button3 has no text, so its action id must have no effect; the third button exists but has
    // no action.
    ASSERT_TRUE(LoadBox("button0='A' button1='B' button2='C' button0_action_id='first' button1_action_id='second' "
                        "button3_action_id='first' result_param_id='answer'"));
    EXPECT_TRUE(m.Errors().empty());
    // Neighbouring values differ, so each write to "answer" is visible. Pressing 2 must write the
    // result and run nothing, which is why both counters end at 1.
    for (long button : {1L, 0L, 2L})
    {
        SBoxSeen seen;
        AnswerNextBox(seen, button);
        ASSERT_TRUE(m.Run("box"));
        EXPECT_EQ(button, m.Param("answer")->GetValue());
    }
    EXPECT_EQ(1, first.m_Runs);
    EXPECT_EQ(1, second.m_Runs);
}

TEST_F(MessageBoxActionTest, ABoxWithoutButtonsWritesZero)
{
    ASSERT_TRUE(LoadBox("result_param_id='answer'"));
    SBoxSeen seen;
    AnswerNextBox(seen, 0);
    ASSERT_TRUE(m.Run("box"));
    // The alert supplies this OK button itself when none is added, and pressing it counts as
    // button 0.
    EXPECT_EQ((std::vector<std::string>{"OK"}), seen.m_Buttons);
    EXPECT_EQ(0, m.Param("answer")->GetValue());
}

TEST_F(MessageBoxActionTest, ATimeOutWithACloseButtonAnswersThatButton)
{
    SCountingAction second(m.model, "second");
    ASSERT_TRUE(LoadBox("button0='A' button1='B' button1_action_id='second' timeout='5' close_button='button1' "
                        "result_param_id='answer'"));
    // The wait is longer than the time-out of 5 and no press is queued, so only the time-out can
    // close the box in time.
    CocoaStandInQueueModalWait(20);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(m.Run("box"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower limit leaves a little room for timer inaccuracy; the upper one lies below the
    // queued wait of 20, so a box that merely sat out the wait would fail.
    EXPECT_GE(seconds, 4.9);
    EXPECT_LT(seconds, 15.0);
    EXPECT_EQ(1, m.Param("answer")->GetValue());
    // A time-out with a close button acts like a press of that button: the index is written and
    // its action runs.
    EXPECT_EQ(1, second.m_Runs);
}

TEST_F(MessageBoxActionTest, ATimeOutWithoutCloseButtonWritesMinusOneAndRunsNothing)
{
    SCountingAction first(m.model, "first");
    ASSERT_TRUE(LoadBox("button0='A' button0_action_id='first' timeout='1' result_param_id='answer'"));
    CocoaStandInQueueModalWait(10);
    ASSERT_TRUE(m.Run("box"));
    // -1 is no button index, so a model can tell a time-out from a press of button 0.
    EXPECT_EQ(-1, m.Param("answer")->GetValue());
    EXPECT_EQ(0, first.m_Runs);
}

TEST_F(MessageBoxActionTest, ActionsOfButtonsThatDoNotExistAreNotLookedUp)
{
    // The failed lookup fails the link step, and the load.
    EXPECT_FALSE(LoadBox("button0='A' button0_action_id='gone' button2_action_id='missing'"));
    EXPECT_TRUE(m.log.Has(IMessageLog::kError, "gone: Unknown identifier (object does not exist)."));
    EXPECT_FALSE(m.log.Has(IMessageLog::kError, "missing: Unknown identifier (object does not exist)."));
}
