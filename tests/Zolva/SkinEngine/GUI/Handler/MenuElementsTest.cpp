// POPUP_MENU, MENU_ITEM and MENU_SEPARATOR built from skins: the items made at the end of the parse in document
// order, sub-menus, check marks that follow parameters, the refusals, and ".Popup" with a scripted choice.

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/SkinEngine/GUI/Handler/MenuElementsTestSupport.h"

#include <algorithm>

namespace SkinUITest {
namespace {

using Zolva::Core::IMessageLog;

// Feeds skin text to ParseSkin and reads the result back from the open list, which holds the
// queued pop-up widgets until a test opens or clears it. Entries flattens the native menu into one
// string, so order, nesting and check marks are compared in a single expectation. Menu expects
// exactly one queued menu, so a test that calls it after several parses clears the list between
// them. Where a menu is shown, the choice is queued first, then the action runs, and Log returns
// what happened and empties itself.
class MenuElements : public MenuElementsFixture
{
protected:
    // The only pop-up menu the last parse queued.
    Zolva::GUI::IMenu* Menu()
    {
        const std::vector<Zolva::AppEngine::CPopupMenuWidget*> menus = m_OpenList.PopupMenus();
        EXPECT_EQ(1u, menus.size());
        // EXPECT_EQ does not leave the function, so a wrong count yields null here and the
        // callers' ASSERT_NE stops the test before the menu is used.
        return menus.size() == 1 ? &menus.front()->GetMenu() : nullptr;
    }
};

TEST_F(MenuElements, ItemsComeInDocumentOrderAndANestedElementMakesASubMenuThatKeepsItsCheckMark)
{
    // The action has to be in the model before the parse, which looks up action_id and reports an
    // id it cannot find.
    AddAction("act", "Do It");
    ASSERT_TRUE(ParseSkin("<POPUP_MENU>"
                          "<MENU_ITEM name='not shown' action_id='act'/>"
                          "<MENU_SEPARATOR/>"
                          "<MENU_ITEM name='Sub' action_id='act' checked_param_id='x'>"
                          "<MENU_ITEM name='inner'/><MENU_SEPARATOR/>"
                          "<MENU_ITEM name='deeper'><MENU_ITEM name='leaf' checked_param_id='y'/></MENU_ITEM>"
                          "</MENU_ITEM>"
                          "<MENU_ITEM name='plain' checked_param_id='z'/>"
                          "</POPUP_MENU>"));
    Zolva::GUI::IMenu* menu = Menu();
    ASSERT_NE(nullptr, menu);
    // The first item shows the action's name and drops its own, while Sub has the same action_id
    // but keeps its own title because it holds items.
    EXPECT_EQ("Do It|-|*Sub(inner|-|deeper(*leaf))|*plain", Entries(*menu))
        << "the action's display name; the sub-menu's item is checked from x";

    // The marks follow their parameters.
    m_Param.SetValue(0.0);
    m_ZParam.SetValue(0.0);
    // x and z are now 0 and y is untouched, so only leaf keeps its star.
    EXPECT_EQ("Do It|-|Sub(inner|-|deeper(*leaf))|plain", Entries(*menu));
    m_YParam.SetValue(0.0);
    m_ZParam.SetValue(1.0);
    EXPECT_EQ("Do It|-|Sub(inner|-|deeper(leaf))|*plain", Entries(*menu));
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());

    // Unloaded, the marks stop following.
    m_Skin.Disconnect();
    m_ZParam.SetValue(0.0);
    // z went from 1 to 0 after Disconnect, so a mark that still followed it would have lost the
    // star on plain.
    EXPECT_EQ("Do It|-|Sub(inner|-|deeper(leaf))|*plain", Entries(*menu));
}

TEST_F(MenuElements, AnUnknownActionOrParameterIsReportedAndTheItemStays)
{
    struct SCase
    {
        const char* m_Item;
        const char* m_Entries;
        const char* m_Error;
    };
    // An unknown action replaces the item's name with a fixed text; an unknown parameter leaves
    // the name and simply no check mark.
    const SCase cases[] = {
        {"<MENU_ITEM name='n' action_id='nope'/>", "Action Not Found",
         "nope: Unknown identifier (object does not exist)."},
        {"<MENU_ITEM name='n' checked_param_id='nothing'/>", "n",
         "nothing: Unknown identifier (object does not exist)."},
    };
    for (const SCase& test : cases)
    {
        m_Messages.Clear();
        // Without this the second case would find two queued menus and Menu would return null.
        m_OpenList.Clear();
        EXPECT_FALSE(ParseSkin(std::string("<POPUP_MENU>") + test.m_Item + "</POPUP_MENU>")) << test.m_Item;
        Zolva::GUI::IMenu* menu = Menu();
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(test.m_Entries, Entries(*menu)) << test.m_Item;
        const std::vector<std::string> errors = Messages(IMessageLog::kError);
        // The text is searched for among the errors, so further errors from the failed parse do
        // not matter.
        EXPECT_NE(errors.end(), std::find(errors.begin(), errors.end(), test.m_Error)) << test.m_Item;
    }
}

TEST_F(MenuElements, APopupMenuInsideAnotherIsRefusedAndItsEndLeavesTheOuterMenuOpen)
{
    EXPECT_FALSE(ParseSkin("<POPUP_MENU><MENU_ITEM name='a'/>"
                           "<POPUP_MENU id='inner'><MENU_ITEM name='b'/></POPUP_MENU>"
                           "<MENU_ITEM name='c'/></POPUP_MENU>"
                           "<MENU_ITEM name='outside'/><MENU_SEPARATOR/>"));
    Zolva::GUI::IMenu* menu = Menu();
    ASSERT_NE(nullptr, menu);
    // The inner end tag must be matched to the refused menu; if it closed the outer one, c would
    // be refused like the items outside.
    EXPECT_EQ("a|b|c", Entries(*menu)) << "the items after the refused menu stay in the outer one";
    // The second and third errors come from the item and the separator after the outer menu, which
    // share one wording.
    EXPECT_EQ((std::vector<std::string>{"Cannot instantiate a popup menu within another",
                                        "Cannot instantiate a menu item outside of a menu",
                                        "Cannot instantiate a menu item outside of a menu"}),
              Messages(IMessageLog::kError));
    EXPECT_EQ(nullptr, m_Handler.GetOpenMenu());
    EXPECT_TRUE(m_Handler.GetOpenMenuItemStack().empty());
}

TEST_F(MenuElements, AResetInsideAMenuLeavesNoOpenMenuForTheNextParse)
{
    // A parse that breaks off inside a refused menu and an item.
    EXPECT_FALSE(ParseSkin("<POPUP_MENU><POPUP_MENU><MENU_ITEM name='a'>"));
    EXPECT_NE(nullptr, m_Handler.GetOpenMenu());
    // Only the item is on the stack, and the open menu is still the outer one, since neither got
    // its end tag.
    EXPECT_EQ(1u, m_Handler.GetOpenMenuItemStack().size());
    m_Handler.Reset();
    EXPECT_EQ(nullptr, m_Handler.GetOpenMenu());
    EXPECT_TRUE(m_Handler.GetOpenMenuItemStack().empty());

    // The refused menu's mark went too: this end closes the new menu.
    m_Messages.Clear();
    // Had the mark survived, the end tag would count as the refused menu's, the new menu would
    // stay open and b would be accepted without an error.
    EXPECT_FALSE(ParseSkin("<POPUP_MENU></POPUP_MENU><MENU_ITEM name='b'/>"));
    EXPECT_EQ(std::vector<std::string>{"Cannot instantiate a menu item outside of a menu"},
              Messages(IMessageLog::kError));
}

TEST_F(MenuElements, PopupShowsNothingWithoutHostAndThenRunsTheChosenItemBeforeNotifyingTheSelection)
{
    AddAction("act", "Do It");
    AddAction("other", "Other");
    Require("m.Popup");
    Require("m.item_selected");
    ASSERT_TRUE(ParseSkin("<POPUP_MENU id='m' name='Show Menu'><MENU_ITEM action_id='act'/>"
                          "<MENU_ITEM name='More'><MENU_ITEM action_id='other'/></MENU_ITEM></POPUP_MENU>"));
    auto* popup = Find<Zolva::DataModel::Objects::IConstAction>("m.Popup");
    ASSERT_NE(nullptr, popup);
    EXPECT_STREQ("Show Menu", popup->GetInfo().GetName());
    auto* selected = Find<Zolva::Core::IEventProvider>("m.item_selected");
    ASSERT_NE(nullptr, selected);
    Listen(*selected, "item selected");

    // The window has not created the parent's view yet: no host, nothing shown.
    Choose({0});
    popup->Execute();
    // The queued choice was not used up, so it is still there for the run after Open.
    EXPECT_EQ(1ul, CocoaStandInPendingAnswers()) << "no menu was tracked";
    EXPECT_EQ("", Log());

    m_OpenList.Open();
    popup->Execute();
    EXPECT_EQ(0ul, CocoaStandInPendingAnswers());
    EXPECT_EQ("run Do It|item selected", Log());
    // The path goes by levels: item 1 is More, and item 0 within it is the action named Other.
    Choose({1, 0});
    popup->Execute();
    EXPECT_EQ("run Other|item selected", Log()) << "a choice in a sub-menu";
    // A dismissed menu runs no action and does not notify the selection either.
    CocoaStandInQueueMenuDismiss();
    popup->Execute();
    EXPECT_EQ("", Log());

    // Unloaded: the items no longer reach their actions.
    m_Skin.Disconnect();
    Choose({0});
    popup->Execute();
    // The selection listener is silent as well, not only the action.
    EXPECT_EQ("", Log());
}

TEST_F(MenuElements, ThePopupActionAndTheEventExistOnlyWhenRequired)
{
    ASSERT_TRUE(ParseSkin("<POPUP_MENU id='m'><MENU_ITEM name='a'/></POPUP_MENU><POPUP_MENU id=''/>"));
    EXPECT_FALSE(Has("m.Popup"));
    EXPECT_FALSE(Has("m.item_selected"));
    // A menu without any items is queued like the other.
    EXPECT_EQ(2u, m_OpenList.PopupMenus().size());
}

} // namespace
} // namespace SkinUITest
