/*
 * Checks the small panel in which a parameter's value is typed, opened by a widget that owns a
 * parameter control. Opening begins the capture gesture and closing ends it, however many edits
 * are made in between; Return, Escape, a loss of focus, a click outside and deletion are the ways
 * to close it tried here. Open plays the part of the opening widget, and m_Log shows the order of
 * begin, set and end. A click outside only posts the close, so those tests must run the run loop
 * before the panel is gone.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamFineEditDialog.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/SystemWidgets/SystemWidgetsTestSupport.h"

#include <memory>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::DataModel::Controls::CParamControl;
using Zolva::DataModel::GUIWidgets::CGUISysParamFineEditDialog;
using namespace SystemWidgetsTest;

// The widget that opens the dialog: its parameter control and the dialog it opened last.
struct SParamOpener
{
    explicit SParamOpener(CCaptureParam& param) : m_Control(param) {}
    CParamControl m_Control;
    // Declared after the control, so it is destroyed first: the dialog is built on m_Control and
    // must not outlive it.
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

class CGUISysParamFineEditDialogTest : public CSystemWidgetsFixture
{
protected:
    void SetUp() override
    {
        CSystemWidgetsFixture::SetUp();
        ConfigureParam(Zolva::DataModel::Objects::ParamTypeReal, -10.0, 10.0, 2.0);
        m_Opener.reset(new SParamOpener(m_Param));
    }
    void TearDown() override
    {
        // Deleting the opener closes a dialog that a test left open. The run loop then runs a
        // close that may still be posted, before the base fixture goes.
        m_Opener.reset();
        PumpRunLoop();
        CSystemWidgetsFixture::TearDown();
    }

    // The opening protocol of the openers, at a screen point.
    CGUISysParamFineEditDialog& Open(const C2DPoint& at = C2DPoint(300, 200))
    {
        SParamOpener& opener = *m_Opener;
        // The old dialog is deleted in a step of its own. A lone reset(new ...) would construct
        // the new one while the old one still existed, perhaps with its gesture open.
        opener.m_Dialog.reset();
        opener.m_Dialog.reset(new CGUISysParamFineEditDialog(opener.m_Control));
        CGUISysParamFineEditDialog& dialog = *opener.m_Dialog;
        // The panel stays hidden while it is created, placed and brought to the front, and is
        // shown only when it is at its final position.
        dialog.SetVisible(false);
        EXPECT_TRUE(dialog.CreateOn(static_cast<Zolva::GUI::IWidget&>(m_Root)));
        dialog.SetPosition(at);
        dialog.ShowOnTop();
        dialog.SetVisible(true);
        return dialog;
    }
    // Return as the platform's field delivers it: the edit ends, then the key is released.
    void PressReturn(CGUISysParamFineEditDialog& dialog)
    {
        id panel = dialog.GetNativeHandle();
        Key(panel, NSKeyDown, "\r");
        CocoaStandInEndEditing();
        Key(panel, NSKeyUp, "\r");
    }
    std::string Field(CGUISysParamFineEditDialog& dialog)
    {
        // A std::string cannot be built from a null pointer, so a missing text becomes a readable
        // marker.
        return dialog.GetEditBox().GetText() ? dialog.GetEditBox().GetText() : "(none)";
    }
    std::string TextOf(double value)
    {
        // The expected text comes from a second parameter with the same range, so the tests fix no
        // number format and m_Param and its log stay untouched. The dialog below is never created
        // on a window: its text control has the text without a native field.
        CCaptureParam copy;
        copy.GetParamInfo().SetMax(10.0);
        copy.GetParamInfo().SetMin(-10.0);
        copy.SetValue(value);
        CParamControl control(copy);
        CGUISysParamFineEditDialog dialog(control);
        return dialog.GetEditBox().GetParamTextControl().GetValue();
    }

    // Counts the application's visible windows, so that a test can see a panel disappear after the
    // dialog object it would otherwise ask has been deleted.
    static int VisibleWindows()
    {
        const id windows = ObjCSend(NSApp, "windows");
        int visible = 0;
        for (NSUInteger i = 0; i < ObjCSend<NSUInteger>(windows, "count"); ++i)
            visible += ObjCSend<BOOL>(ObjCSend<id, NSUInteger>(windows, "objectAtIndex:", i), "isVisible") ? 1 : 0;
        return visible;
    }

    std::unique_ptr<SParamOpener> m_Opener;
};

TEST_F(CGUISysParamFineEditDialogTest, OpeningBeginsTheGestureAndShowsAFocusedBoxInATitledPanel)
{
    CGUISysParamFineEditDialog& dialog = Open();
    id panel = dialog.GetNativeHandle();
    ASSERT_NE(nil, panel);
    EXPECT_TRUE(ObjCSend<BOOL>(panel, "isKindOfClass:", objc_getClass("NSPanel")));
    EXPECT_EQ(17u, ObjCSend<NSUInteger>(panel, "styleMask")); // titled utility panel, no close button
    EXPECT_STREQ("Gain", dialog.GetTitle());
    EXPECT_TRUE(dialog.HasFocus());
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(C2DPoint(300, 200), dialog.GetPosition());
    EXPECT_EQ(panel, static_cast<id>(dialog.GetEditBox().GetNativeWindow()));
    EXPECT_TRUE(dialog.GetEditBox().HasFocus());
    EXPECT_EQ(C2DSize(75, 23), dialog.GetClientSize());
    // The start values differ from the expected ones, so outputs that were never filled in would
    // fail. The whole text must be selected, which lets the first typed key replace the old value.
    unsigned long location = 99, length = 99;
    ASSERT_TRUE(CocoaStandInGetTextSelection(dialog.GetEditBox().GetNativeHandle(), &location, &length));
    EXPECT_EQ(0u, location);
    EXPECT_EQ(TextOf(2.0).size(), length);
    // The gesture starts with the opening itself, before a key is typed, and no value is written.
    EXPECT_EQ((std::vector<std::string>{"begin"}), m_Log);
    EXPECT_TRUE(m_Opener->m_Control.IsCaptured());
}

TEST_F(CGUISysParamFineEditDialogTest, TypingAValueAndReturnSetsItInOneGestureAndClosesThePanel)
{
    CGUISysParamFineEditDialog& dialog = Open();
    ASSERT_TRUE(CocoaStandInTypeText("7"));
    PressReturn(dialog);
    EXPECT_EQ(7.0, m_Param.GetValue());
    EXPECT_EQ((std::vector<std::string>{"begin", "set 7", "end"}), m_Log);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_FALSE(m_Opener->m_Control.IsCaptured());
    PumpRunLoop(); // the deactivation's posted close finds no panel
    // A late close must not add a second end to the begin, set and end already logged.
    EXPECT_EQ(3u, m_Log.size());
}

TEST_F(CGUISysParamFineEditDialogTest, UnparsableTextKeepsTheValueAndThePanelOpenUntilClosed)
{
    CGUISysParamFineEditDialog& dialog = Open();
    ASSERT_TRUE(CocoaStandInTypeText("abc"));
    // The edit ends here without a Return key, which is why the panel is still open afterwards.
    ASSERT_TRUE(CocoaStandInEndEditing());
    EXPECT_EQ(2.0, m_Param.GetValue());
    EXPECT_EQ(TextOf(2.0), Field(dialog));
    EXPECT_TRUE(dialog.IsCreated());
    Key(dialog.GetNativeHandle(), NSKeyDown, "\x1b");
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_FALSE(m_Param.IsCaptured());
}

TEST_F(CGUISysParamFineEditDialogTest, OneGestureLastsFromTheOpeningToTheClosingWhateverWasTyped)
{
    // The typed edit ends while the panel stays open: the host keeps its one touch until the panel closes.
    const struct
    {
        const char* typed;
        double value;
        std::vector<std::string> whileOpen;
    } cases[] = {
        {"5", 5.0, {"begin", "set 5"}},
        {"abc", 2.0, {"begin"}},
        {"6", 6.0, {"begin", "set 6"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // The case before left the value at 1, and setting it back is logged too, so the log is
        // cleared after this write and before the opening.
        m_Param.SetValue(2.0);
        m_Log.clear();
        CGUISysParamFineEditDialog& dialog = Open();
        ASSERT_TRUE(CocoaStandInTypeText(c.typed));
        ASSERT_TRUE(CocoaStandInEndEditing());
        ASSERT_TRUE(dialog.IsCreated());
        EXPECT_EQ(c.value, m_Param.GetValue());
        EXPECT_TRUE(m_Param.IsCaptured());
        EXPECT_TRUE(m_Opener->m_Control.IsCaptured());
        EXPECT_EQ(c.whileOpen, m_Log);
        // A second edit in the same panel is part of the same touch.
        ObjCSend<void, id>(dialog.GetEditBox().GetNativeHandle(), "selectAll:", nil);
        // The text was selected first, so the 1 replaces it instead of being added to it. In the
        // "abc" case the field had already gone back to the text of 2.0.
        ASSERT_TRUE(CocoaStandInTypeText("1"));
        ASSERT_TRUE(CocoaStandInEndEditing());
        EXPECT_TRUE(m_Param.IsCaptured());
        Key(dialog.GetNativeHandle(), NSKeyDown, "\x1b");
        EXPECT_FALSE(dialog.IsCreated());
        EXPECT_FALSE(m_Param.IsCaptured());
        // For the first case the whole log is begin, set 5, set 1, end: two edits, but one begin
        // and one end.
        std::vector<std::string> all = c.whileOpen;
        all.push_back("set 1");
        all.push_back("end");
        EXPECT_EQ(all, m_Log);
    }
}

TEST_F(CGUISysParamFineEditDialogTest, EscapeClosesKeepsWhatWasWrittenAndEndsTheGesture)
{
    CGUISysParamFineEditDialog& dialog = Open();
    ASSERT_TRUE(CocoaStandInTypeText("5"));
    ASSERT_TRUE(CocoaStandInEndEditing());
    ASSERT_TRUE(dialog.IsCreated());
    Key(dialog.GetNativeHandle(), NSKeyDown, "\x1b");
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(5.0, m_Param.GetValue());
    EXPECT_FALSE(m_Param.IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "set 5", "end"}), m_Log);
}

TEST_F(CGUISysParamFineEditDialogTest, TheBoxLosingTheFocusClosesThePanel)
{
    CGUISysParamFineEditDialog& dialog = Open();
    // Takes the focus from the box while the panel itself stays open. This close is immediate,
    // with no need to run the run loop.
    ObjCSend<BOOL, id>(dialog.GetNativeHandle(), "makeFirstResponder:", nil);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
}

TEST_F(CGUISysParamFineEditDialogTest, AClickOutsideClosesThePanelOnceThePostedCloseRuns)
{
    CGUISysParamFineEditDialog& dialog = Open();
    // Stands for the click outside: another window becomes the key window, so the panel loses that
    // role.
    ObjCSend<void>(m_Window, "makeKeyWindow");
    EXPECT_FALSE(dialog.HasFocus());
    EXPECT_TRUE(dialog.IsCreated()); // deferred until the platform's notification has returned
    PumpRunLoop();
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
}

TEST_F(CGUISysParamFineEditDialogTest, ADialogDeletedBeforeItsPostedCloseRunsIsNeverTouched)
{
    Open();
    // Posts the close of the first dialog, which is deliberately not run yet.
    ObjCSend<void>(m_Window, "makeKeyWindow");
    // The click outside is the double click that opens the next dialog: the first goes before its close ran.
    CGUISysParamFineEditDialog& second = Open(C2DPoint(400, 250));
    // The first end comes from deleting the first dialog, the second begin from opening the next
    // one.
    EXPECT_EQ((std::vector<std::string>{"begin", "end", "begin"}), m_Log);
    // The first dialog's posted close would run now. It must neither reach the deleted dialog nor
    // close the second one.
    PumpRunLoop();
    EXPECT_TRUE(second.IsCreated());
    EXPECT_EQ(C2DPoint(400, 250), second.GetPosition());
    m_Opener->m_Dialog.reset();
    PumpRunLoop();
    EXPECT_EQ((std::vector<std::string>{"begin", "end", "begin", "end"}), m_Log);
}

TEST_F(CGUISysParamFineEditDialogTest, TheBoxFollowsTheOwnerToAnotherParameter)
{
    CGUISysParamFineEditDialog& dialog = Open();
    CCaptureParam other;
    other.GetParamInfo().SetMax(10.0);
    other.GetParamInfo().SetMin(-10.0);
    other.SetValue(-4.0);
    // Only the owner's control is connected anew; the dialog has to notice this and pass the new
    // parameter on to its box.
    m_Opener->m_Control.Connect(other);
    EXPECT_EQ(TextOf(-4.0), Field(dialog));
    EXPECT_EQ(&other, &dialog.GetEditBox().GetParamTextControl().GetControlledParam());
    // Connecting ended the owner's gesture on the first parameter.
    EXPECT_EQ((std::vector<std::string>{"begin", "end"}), m_Log);
    // Goes back to m_Param before the local parameter is destroyed. Nothing was typed, so the
    // value is still 2.0.
    m_Opener->m_Control.Connect(m_Param);
    EXPECT_EQ(TextOf(2.0), Field(dialog));
    m_Opener->m_Dialog.reset();
}

TEST_F(CGUISysParamFineEditDialogTest, TheOwnerDeletedWhileThePanelIsOpenClosesItCleanly)
{
    Open();
    ASSERT_TRUE(CocoaStandInTypeText("1"));
    // Taken while the panel is open, so that exactly one window fewer afterwards means the panel
    // has gone.
    const int shown = VisibleWindows();
    m_Opener.reset();
    EXPECT_EQ(shown - 1, VisibleWindows());
    EXPECT_FALSE(m_Param.IsCaptured());
    // Only the two ends of the log are compared. Whether the unfinished 1 is written on deletion
    // is left open here.
    EXPECT_EQ("begin", m_Log.front());
    EXPECT_EQ("end", m_Log.back());
    PumpRunLoop();
    m_Param.SetValue(3.0); // nothing of the dialog listens any more
}

} // namespace
