/*
 * Shows a pop-up menu whose tracking is answered from a script, and checks the returned index and
 * the commands that ran. An answer has to be queued before Show, which uses it up. The fixture
 * fails a test that leaves answers pending.
 */
#include "Zolva/GUI/Menus/CPopupMenu.h"

#include "Zolva/GUI/Menus/MenuTestSupport.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

namespace {

using MenuTest::CLoggedAction;
using MenuTest::CLoggedMenu;
using MenuTest::QueueChoice;
using Zolva::Core::C2DPoint;
using Zolva::GUI::CPopupMenu;
using ZolvaTest::CFunctionCommand;

class CPopupMenuTest : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        CWidgetFixture::SetUp();
        m_Menu.GetItemSelectedEvent().AddListener(m_Event);
        // The scripted paths use these positions: plain 0, separator 1, action 2, sub-menu 3.
        m_Menu.AddItem("Plain", nullptr);
        m_Menu.AddSeparator();
        m_Menu.AddActionItem(m_Action, false, nullptr);
        m_Menu.AddSubMenu(m_Sub, false);
        m_Sub.AddActionItem(m_SubAction, false, nullptr);
    }
    void TearDown() override
    {
        // Checked before the clearing below, which would hide an answer that Show did not use.
        EXPECT_EQ(0u, CocoaStandInPendingAnswers());
        CocoaStandInClearModalSteps();
        CWidgetFixture::TearDown();
    }
    int Show() { return m_Menu.Show(m_Root, C2DPoint(120, 130)); }

    std::vector<std::string> m_Log;
    CFunctionCommand m_Event{[this] { m_Log.push_back("event"); }};
    CLoggedAction m_Action{"Action", m_Log};
    CLoggedAction m_SubAction{"SubAction", m_Log};
    CLoggedMenu m_Sub{"Sub", m_Log};
    // Declared last and so destroyed first, while the event listener, action and sub-menu it
    // refers to still exist.
    CPopupMenu m_Menu;
};

TEST_F(CPopupMenuTest, Show_ReturnsTheChosenIndexAfterTheItemsAction)
{
    EXPECT_STREQ("", m_Menu.GetTitle());
    QueueChoice({2});
    EXPECT_EQ(2, Show());
    EXPECT_EQ((std::vector<std::string>{"Action", "event"}), m_Log);
    m_Log.clear();
    QueueChoice({0});
    EXPECT_EQ(0, Show());
    EXPECT_EQ((std::vector<std::string>{"event"}), m_Log);
    // The pop-up cell leaves the items' states alone.
    EXPECT_EQ(0, ObjCSend<NSInteger>(ObjCSend<id, NSInteger>(m_Menu.GetNativeMenu(), "itemAtIndex:", 0), "state"));
}

TEST_F(CPopupMenuTest, Show_DismissedOrRefusedReturnsMinusOneAndRunsNothing)
{
    // A successful choice comes first, so a result kept from an earlier call would show up as 2
    // instead of -1.
    QueueChoice({2});
    EXPECT_EQ(2, Show());
    m_Log.clear();
    CocoaStandInQueueMenuDismiss();
    EXPECT_EQ(-1, Show());
    m_Action.SetEnabled(false);
    QueueChoice({2}); // a disabled item cannot be chosen
    EXPECT_EQ(-1, Show());
    QueueChoice({1}); // nor a separator
    EXPECT_EQ(-1, Show());
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(CPopupMenuTest, Show_SubMenuChoiceRunsTheSubMenusItemAndNotifiesBothMenus)
{
    // A path through the menus: item 3 of the pop-up opens the sub-menu, then item 0 there is
    // chosen.
    QueueChoice({3, 0});
    EXPECT_EQ(-1, Show()); // the item is the sub-menu's
    EXPECT_EQ((std::vector<std::string>{"Sub.OnItemSelected 0", "SubAction", "event"}), m_Log);
}

TEST_F(CPopupMenuTest, ShowInView_WithoutViewStillTracksTheMenu)
{
    QueueChoice({0});
    EXPECT_EQ(0, m_Menu.ShowInView(nullptr, C2DPoint(5, 5)));
}

} // namespace
