/*
 * Checks the small panel in which a string is edited, both as a panel beside the window and as a
 * blocking rename dialog. Typing writes the string at each keystroke, so closing has nothing to
 * confirm and Escape takes nothing back. Open builds and shows the dialog in m_Dialog; the tests
 * then type, close it by key or by a click outside, and compare the string, the capture state and,
 * in one test, m_Log.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysStringFineEditDialog.h"

#include "Zolva/Widgets/SystemWidgets/SystemWidgetsTestSupport.h"
#include "Zolva/GUI/Support/ModalSteps.h"

#include <memory>

namespace {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::DataModel::GUIWidgets::CGUISysStringFineEditDialog;
using namespace SystemWidgetsTest;

class CGUISysStringFineEditDialogTest : public CSystemWidgetsFixture
{
protected:
    void SetUp() override
    {
        CSystemWidgetsFixture::SetUp();
        m_Log.clear();
    }
    void TearDown() override
    {
        // A close posted by a click outside may still be waiting, so the run loop runs once more
        // after the dialog is deleted.
        m_Dialog.reset();
        PumpRunLoop();
        CSystemWidgetsFixture::TearDown();
    }
    CGUISysStringFineEditDialog& Open(int width = -1)
    {
        m_Dialog.reset();
        m_Dialog.reset(new CGUISysStringFineEditDialog(m_String));
        // The default of -1 keeps the dialog's own width of 75. Another width is set before the
        // panel is created.
        if (width >= 0)
            m_Dialog->SetEditWidth(width);
        m_Dialog->SetVisible(false);
        EXPECT_TRUE(m_Dialog->CreateOn(static_cast<Zolva::GUI::IWidget&>(m_Root)));
        m_Dialog->SetPosition(C2DPoint(120, 80));
        m_Dialog->ShowOnTop();
        m_Dialog->SetVisible(true);
        return *m_Dialog;
    }

    std::unique_ptr<CGUISysStringFineEditDialog> m_Dialog;
};

TEST_F(CGUISysStringFineEditDialogTest, TypingWritesEveryKeystrokeAndEscapeKeepsIt)
{
    CGUISysStringFineEditDialog& dialog = Open();
    EXPECT_STREQ("Label", dialog.GetTitle());
    EXPECT_EQ(C2DSize(75, 23), dialog.GetClientSize());
    EXPECT_TRUE(dialog.GetEditBox().HasFocus());
    ASSERT_TRUE(CocoaStandInTypeText("ne"));
    ASSERT_TRUE(CocoaStandInTypeText("w"));
    // The opening selected "start", so the n replaces it. Each key gives one write, although "ne"
    // was typed in one call.
    EXPECT_EQ((std::vector<std::string>{"begin", "write n", "write ne", "write new"}), m_Log);
    Key(dialog.GetNativeHandle(), NSKeyDown, "\x1b");
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_STREQ("new", m_String.GetValue());
    EXPECT_EQ("end", m_Log.back());
    EXPECT_FALSE(m_String.IsCaptured());
}

TEST_F(CGUISysStringFineEditDialogTest, ReturnAndAClickOutsideClose)
{
    CGUISysStringFineEditDialog& dialog = Open();
    ASSERT_TRUE(CocoaStandInTypeText("x"));
    Key(dialog.GetNativeHandle(), NSKeyDown, "\r");
    CocoaStandInEndEditing();
    Key(dialog.GetNativeHandle(), NSKeyUp, "\r");
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_STREQ("x", m_String.GetValue());
    EXPECT_FALSE(m_String.IsCaptured());

    Open();
    ObjCSend<void>(m_Window, "makeKeyWindow");
    // The click outside has only posted the close, so the panel is still there until the run loop
    // runs.
    EXPECT_TRUE(m_Dialog->IsCreated());
    PumpRunLoop();
    EXPECT_FALSE(m_Dialog->IsCreated());
    EXPECT_FALSE(m_String.IsCaptured());
}

TEST_F(CGUISysStringFineEditDialogTest, TheRenameDialogHasAWiderBoxAndBlocksUntilItCloses)
{
    CGUISysStringFineEditDialog& dialog = Open(120);
    EXPECT_EQ(C2DSize(120, 23), dialog.GetEditBox().GetSize());
    EXPECT_EQ(C2DSize(120, 23), dialog.GetClientSize());
    bool typed = false;
    // RunModal does not return until the dialog closes, so the typing and the Return are queued
    // beforehand to run while it blocks. The locals captured by reference stay alive throughout
    // the call.
    WidgetTest::QueueStep([&] {
        typed = CocoaStandInTypeText("Renamed") != NO;
        Key(dialog.GetNativeHandle(), NSKeyDown, "\r");
        CocoaStandInEndEditing();
        Key(dialog.GetNativeHandle(), NSKeyUp, "\r");
    });
    dialog.RunModal();
    // Shows that the queued step ran and that its text was accepted.
    EXPECT_TRUE(typed);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_STREQ("Renamed", m_String.GetValue());
    EXPECT_FALSE(m_String.IsCaptured());
}

} // namespace
