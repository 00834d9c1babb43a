/*
 * Runs the drop-down dialog through whole modal sessions without a user. RunModal blocks, so
 * Script queues the pick and the ending first, and they are carried out while the dialog runs. The
 * tests then check the returned flag and index, the layout and focus of the content, and that the
 * same dialog object can be created and run again after a run has destroyed its native window.
 */
#include "Zolva/GUI/Dialogs/CDropDownDialog.h"

#include "Zolva/GUI/Widgets/CWidgetIterator.h"

#include "Zolva/GUI/Support/ModalSteps.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/Modal.h>
#include <CocoaStandIn/Windows.h>

#include <string>
#include <vector>

namespace {

using namespace WidgetTest;
using Zolva::GUI::IWidget;
using Zolva::GUI::Dialogs::CDropDownDialog;
using Zolva::GUI::Widgets::CButton;
using Zolva::GUI::Widgets::CDropDownList;

// How the user ends the modal run.
enum EEnd
{
    kOk,
    kCancel,
    kEscape,
    kCloseButton
};

class CDropDownDialogTest : public ::testing::Test
{
protected:
    // The screen size outlives a single test, so TearDown sets another one for the tests that
    // follow.
    void SetUp() override { CocoaStandInSetMainScreenSize(1000, 800); }
    void TearDown() override
    {
        // Drops steps a failed test left behind, which would otherwise play in the next modal run.
        CocoaStandInClearModalSteps();
        CocoaStandInSetMainScreenSize(1440, 900);
    }

    static void Fill(CDropDownDialog& dialog)
    {
        dialog.SetTitle("Plug-In Shell - Select");
        dialog.SetMessage("Please select the plug-in to insert:");
        for (const char* item : {"Dual", "Stereo", "Mono"})
            dialog.AddItem(item);
    }

    // The content's children in creation order (list, Ok, Cancel, message host).
    static std::vector<IWidget*> Children(CDropDownDialog& dialog)
    {
        std::vector<IWidget*> children;
        Zolva::GUI::CWidgetIterator it(dialog.GetContentWidget());
        for (it.First(); !it.IsDone(); it.Next())
            children.push_back(it.GetCurrent());
        return children;
    }

    // Queues the user's pick of the list item (none: no pick) and the end of the run.
    static void Script(CDropDownDialog& dialog, int pick, EEnd end)
    {
        // Runs later, inside RunModal. The dialog is captured by reference and has to live until
        // then, while the pick and the ending are copied. The list is looked up at that point, so
        // it belongs to the native dialog that is really running.
        QueueStep([&dialog, pick, end] {
            CDropDownList* list = dynamic_cast<CDropDownList*>(Children(dialog).at(0));
            ASSERT_NE(nullptr, list);
            // A pick of -1 leaves the list as it was created, with item 0 selected.
            if (pick >= 0)
            {
                ASSERT_TRUE(CocoaStandInPickPopUpItem(list->GetNativeHandle(), pick));
            }
            if (end == kEscape)
                CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, dialog.GetNativeHandle(), "\x1b", nullptr, 0));
            else if (end == kCloseButton)
                CocoaStandInPressCloseButton(dialog.GetNativeHandle());
        });
        // Queued after the step above, so the pick is made before the button is pressed. Button 0
        // is Ok and 1 is Cancel; the other two endings were already triggered inside the step.
        if (end == kOk || end == kCancel)
            CocoaStandInQueueModalButtonPress(end == kOk ? 0 : 1, 0);
    }

    // As a member it is created before SetUp and destroyed after TearDown, so it covers the whole
    // test.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
};

TEST_F(CDropDownDialogTest, TheResultAndIndexFollowHowTheRunEnded)
{
    struct SCase
    {
        const char* m_Name;
        int m_Pick;
        EEnd m_End;
        int m_Accepted;
        int m_Index;
    };
    // Ok and Cancel both write the selected index and differ only in the flag. Escape and the
    // close button give -1 even when an item was picked: "escape" picks item 2 and still expects
    // -1.
    const SCase cases[] = {
        {"ok with a pick", 2, kOk, 1, 2},
        {"ok without a pick", -1, kOk, 1, 0},
        {"cancel writes the index", 1, kCancel, 0, 1},
        {"escape", 2, kEscape, 0, -1},
        {"close button", -1, kCloseButton, 0, -1},
    };
    for (const SCase& c : cases)
    {
        CDropDownDialog dialog;
        Fill(dialog);
        ASSERT_TRUE(dialog.CreateNative(nullptr)) << c.m_Name;
        Script(dialog, c.m_Pick, c.m_End);
        // A value no case expects, so an index that RunModal left unwritten would show.
        int index = 99;
        EXPECT_EQ(c.m_Accepted, dialog.RunModal(index) != 0) << c.m_Name;
        EXPECT_EQ(c.m_Index, index) << c.m_Name;
        // The run destroys the native dialog when it ends, so another run needs CreateNative
        // again.
        EXPECT_FALSE(dialog.IsCreated()) << c.m_Name;
        EXPECT_FALSE(dialog.IsModalRunning()) << c.m_Name;
        // Shows that the run used up the whole script, so no step is left for the next case.
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps()) << c.m_Name;
    }
}

TEST_F(CDropDownDialogTest, TheContentShowsTheItemsWithOkAsDefaultAndTheListFocused)
{
    CDropDownDialog dialog;
    Fill(dialog);
    // Null returns 0 yet still adds an entry, which is why the list holds five items below: three
    // from Fill, this one and the next.
    EXPECT_EQ(0, dialog.AddItem(nullptr));
    // The result is the length in bytes: two letters, two characters of two bytes each and one
    // letter make 7. The literal is split before the final e because that letter would otherwise
    // be read as part of the hex escape.
    EXPECT_EQ(7, dialog.AddItem("Gr\xc3\xb6\xc3\x9f" "e")); // bytes of UTF-8
    EXPECT_FALSE(dialog.IsCreated());
    ASSERT_TRUE(dialog.CreateNative(nullptr));
    const id window = dialog.GetNativeHandle();
    // AppKit's bits for a title bar (1) and a close button (2); without the resize bit the window
    // keeps its size.
    EXPECT_EQ(3u, ObjCSend<NSUInteger>(window, "styleMask"));
    EXPECT_STREQ("Plug-In Shell - Select", dialog.GetTitle());

    const std::vector<IWidget*> children = Children(dialog);
    ASSERT_EQ(4u, children.size());
    auto* list = dynamic_cast<CDropDownList*>(children[0]);
    auto* ok = dynamic_cast<CButton*>(children[1]);
    auto* cancel = dynamic_cast<CButton*>(children[2]);
    ASSERT_TRUE(list && ok && cancel);
    EXPECT_EQ(5, list->GetItemCount());
    EXPECT_EQ(0, list->GetSelectedIndex());
    const id lastItem = ObjCSend<id, NSInteger>(ObjCSend(list->GetNativeHandle(), "menu"), "itemAtIndex:", 4);
    EXPECT_STREQ("Gr\xc3\xb6\xc3\x9f" "e", ObjCSend<const char*>(ObjCSend(lastItem, "title"), "UTF8String"));
    EXPECT_STREQ("Ok", ok->GetCaption());
    EXPECT_STREQ("Cancel", cancel->GetCaption());
    // The window's default button cell is the one the Return key presses, so Return means Ok.
    EXPECT_EQ(ObjCSend(ok->GetNativeHandle(), "cell"), ObjCSend(window, "defaultButtonCell"));
    EXPECT_TRUE(list->HasFocus());

    // A column inside margins 20 x 10: message, full-width list, then the buttons at the right, 10 apart.
    const C2DSize content = dialog.GetContentWidget()->GetSize();
    EXPECT_EQ(C2DSize(content), dialog.GetClientSize());
    EXPECT_EQ(10, children[3]->GetPosition().GetY());
    EXPECT_EQ(C2DPoint(20, children[3]->GetPosition().GetY() + children[3]->GetSize().GetHeight() + 5),
              list->GetPosition());
    // Takes off both side margins of 20. In a content 300 wide the list would be 260 wide, Cancel
    // would end at 280, and Ok would end 10 before Cancel starts.
    EXPECT_EQ(content.GetWidth() - 40, list->GetSize().GetWidth());
    EXPECT_EQ(content.GetWidth() - 20, cancel->GetPosition().GetX() + cancel->GetSize().GetWidth());
    EXPECT_EQ(cancel->GetPosition().GetX() - 10, ok->GetPosition().GetX() + ok->GetSize().GetWidth());
    EXPECT_EQ(content.GetHeight() - 10, ok->GetPosition().GetY() + ok->GetSize().GetHeight());
    // No modal run took place here to destroy the native dialog, so the test does it.
    dialog.Destroy();
}

TEST_F(CDropDownDialogTest, ARunResetsOnlyTheIndexAndARecreatedDialogIsBuiltAgain)
{
    CDropDownDialog dialog;
    Fill(dialog);
    ASSERT_TRUE(dialog.CreateNative(nullptr));
    Script(dialog, 1, kOk);
    int index = -5;
    EXPECT_NE(0, dialog.RunModal(index));
    EXPECT_EQ(1, index);

    // Created again: the same items once, item 0 selected; Ok still works once per click.
    ASSERT_TRUE(dialog.CreateNative(nullptr));
    auto* list = dynamic_cast<CDropDownList*>(Children(dialog).at(0));
    ASSERT_NE(nullptr, list);
    // Items are kept by the dialog object and filled into a new list at each creation; three, not
    // six, shows they are not added twice.
    EXPECT_EQ(3, list->GetItemCount());
    EXPECT_EQ(0, list->GetSelectedIndex());
    // Escape keeps the accepted flag of the last Ok: callers also check the index.
    Script(dialog, 2, kEscape);
    EXPECT_NE(0, dialog.RunModal(index));
    EXPECT_EQ(-1, index);

    ASSERT_TRUE(dialog.CreateNative(nullptr));
    Script(dialog, 2, kCancel);
    // Cancel does clear the flag left by the earlier Ok, and it still reports the picked item 2.
    EXPECT_EQ(0, dialog.RunModal(index));
    EXPECT_EQ(2, index);
}

} // namespace
