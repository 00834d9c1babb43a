/*
 * Builds CMenu objects through their C++ interface and checks the result on the native NSMenu by
 * sending Objective-C messages to its items. A choice is made with performActionForItemAtIndex:,
 * so it travels from the native item through its target back to the menu, which runs the item's
 * action and then fires the item-selected events upwards. What runs is appended as strings to a
 * log, so comparing the log checks the order as well as the calls. Objects handed to a menu as not
 * owned are declared before it, because they must outlive it.
 */
#include "Zolva/GUI/Menus/CMenuBase.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Menus/MenuTestSupport.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <CocoaStandIn/MessageSend.h>

#include <gtest/gtest.h>

namespace {

using MenuTest::CLoggedAction;
using MenuTest::CLoggedMenu;
using Zolva::GUI::CMenu;
using ZolvaTest::CFunctionCommand;

class CMenuBaseTest : public ::testing::Test
{
protected:
    // Drops scripted modal steps that are still queued, so that none answers a menu in a later
    // test.
    void TearDown() override { CocoaStandInClearModalSteps(); }

    // The index must be that of an existing item. The menu keeps the reference, so a test that
    // needs the item after the menu is gone has to retain it.
    static id Item(Zolva::GUI::IMenu& menu, long index)
    {
        return ObjCSend<id, NSInteger>(menu.GetNativeMenu(), "itemAtIndex:", index);
    }
    // Copies the text at once, since the UTF8String buffer lives no longer than the native string
    // or its autorelease pool.
    static std::string Title(id item) { return ObjCSend<const char*>(ObjCSend(item, "title"), "UTF8String"); }
    static bool Enabled(id item) { return ObjCSend<BOOL>(item, "isEnabled") != NO; }
    // The native item's choice, as the platform makes it.
    static void Choose(Zolva::GUI::IMenu& menu, long index)
    {
        ObjCSend<void, NSInteger>(menu.GetNativeMenu(), "performActionForItemAtIndex:", index);
    }

    // Declared before the log and destroyed after the test body's locals, so autoreleased native
    // objects stay valid for the whole test.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    std::vector<std::string> m_Log;
};

// Every kind of addition takes the next index, separators included, so the returned numbers can be
// used directly as native item positions.
TEST_F(CMenuBaseTest, Additions_ReturnConsecutiveIndicesAndBuildTheNativeItems)
{
    // What a menu does not own outlives it.
    CLoggedAction save("Save", m_Log);
    CMenu sub("Factory");
    CMenu menu("Presets");
    EXPECT_STREQ("Presets", menu.GetTitle());
    EXPECT_EQ(0, menu.AddItem("Plain", "p"));
    EXPECT_EQ(1, menu.AddSeparator());
    EXPECT_EQ(2, menu.AddActionItem(save, false, nullptr));
    EXPECT_EQ(3, menu.AddSubMenu(sub, false));
    // An assertion rather than an expectation: the checks below read items 0 to 3 and need all
    // four to exist.
    ASSERT_EQ(4, ObjCSend<NSInteger>(menu.GetNativeMenu(), "numberOfItems"));
    // With automatic enabling on, AppKit would decide each item's state by itself and override
    // what SetItemEnabled or an action sets.
    EXPECT_FALSE(ObjCSend<BOOL>(menu.GetNativeMenu(), "autoenablesItems"));
    EXPECT_EQ("Plain", Title(Item(menu, 0)));
    EXPECT_STREQ("p", ObjCSend<const char*>(ObjCSend(Item(menu, 0), "keyEquivalent"), "UTF8String"));
    EXPECT_TRUE(ObjCSend<BOOL>(Item(menu, 1), "isSeparatorItem"));
    EXPECT_EQ("Save", Title(Item(menu, 2)));
    // A null shortcut becomes an empty key equivalent.
    EXPECT_STREQ("", ObjCSend<const char*>(ObjCSend(Item(menu, 2), "keyEquivalent"), "UTF8String"));
    EXPECT_EQ("Factory", Title(Item(menu, 3)));
    EXPECT_EQ(static_cast<id>(sub.GetNativeMenu()), ObjCSend(Item(menu, 3), "submenu"));
    // The sub-menu's item sends no action of its own; a choice comes from an item inside the
    // sub-menu.
    EXPECT_EQ(nullptr, ObjCSend<SEL>(Item(menu, 3), "action"));

    EXPECT_EQ(static_cast<Zolva::Core::ICommand*>(&save), menu.GetItemAction(2));
    // Out of range on both sides (-1 and 4), plain (0), separator (1) and sub-menu (3): for each
    // the answer is null.
    for (int index : {-1, 0, 1, 3, 4})
        EXPECT_EQ(nullptr, menu.GetItemAction(index)) << index;
    CMenu untitled(nullptr);
    EXPECT_STREQ("", untitled.GetTitle());
}

TEST_F(CMenuBaseTest, ActionItem_FollowsTheActionsEnabledStateUntilDisconnected)
{
    CLoggedAction undo("Undo", m_Log);
    CMenu menu("Edit");
    // Disabled before it is added, so the first check shows that adding copies the current state
    // and not just later changes.
    undo.SetEnabled(false);
    const int index = menu.AddActionItem(undo, false, "z");
    EXPECT_FALSE(Enabled(Item(menu, index)));
    undo.SetEnabled(true);
    EXPECT_TRUE(Enabled(Item(menu, index)));
    undo.SetEnabled(false);
    EXPECT_FALSE(Enabled(Item(menu, index)));
    // From here the native item keeps its last state, disabled, whatever the action does.
    menu.DisconnectItems(false);
    undo.SetEnabled(true);
    EXPECT_FALSE(Enabled(Item(menu, index)));
    // The item and its action stay.
    Choose(menu, index);
    // The choice by index still runs the command, so disconnecting cuts only the following of the
    // enabled state.
    EXPECT_EQ((std::vector<std::string>{"Undo"}), m_Log);
}

// Three nested menus show how far one choice reaches. AddSubMenu makes the link by which the menu
// above learns of a choice below.
TEST_F(CMenuBaseTest, Choice_RunsTheActionAndNotifiesTheMenuThenEachMenuAbove)
{
    CLoggedAction load("Load", m_Log);
    CLoggedMenu bottom("Bottom", m_Log);
    CLoggedMenu middle("Middle", m_Log);
    CLoggedMenu top("Top", m_Log);
    CFunctionCommand topEvent([&] { m_Log.push_back("Top event"); });
    CFunctionCommand middleEvent([&] { m_Log.push_back("Middle event"); });
    CFunctionCommand bottomEvent([&] { m_Log.push_back("Bottom event"); });
    top.GetItemSelectedEvent().AddListener(topEvent);
    middle.GetItemSelectedEvent().AddListener(middleEvent);
    bottom.GetItemSelectedEvent().AddListener(bottomEvent);
    bottom.AddItem("Plain", nullptr);
    bottom.AddActionItem(load, false, nullptr);
    middle.AddSubMenu(bottom, false);
    top.AddSeparator();
    top.AddSubMenu(middle, false);

    Choose(bottom, 1);
    // Only the menu that holds the item gets OnItemSelected; the menus above just fire their
    // events. The action runs before the first event, so listeners see its effects.
    EXPECT_EQ((std::vector<std::string>{"Bottom.OnItemSelected 1", "Load", "Bottom event", "Middle event",
                                        "Top event"}),
              m_Log);
    m_Log.clear();
    Choose(bottom, 0);
    EXPECT_EQ((std::vector<std::string>{"Bottom.OnItemSelected 0", "Bottom event", "Middle event", "Top event"}),
              m_Log);

    // Disconnected sub-menus no longer forward; deep reaches the sub-menu's own sub-menus.
    m_Log.clear();
    // Both links are cut, top to middle and middle to bottom, which is why the middle event is
    // missing below too.
    top.DisconnectItems(true);
    Choose(bottom, 0);
    EXPECT_EQ((std::vector<std::string>{"Bottom.OnItemSelected 0", "Bottom event"}), m_Log);
}

TEST_F(CMenuBaseTest, SetItemCheckedAndEnabled_ChangeOnlyExistingItems)
{
    CMenu menu("View");
    menu.AddItem("A", nullptr);
    menu.SetItemChecked(0, true);
    // The native state is 1 for a checked item and 0 for an unchecked one.
    EXPECT_EQ(1, ObjCSend<NSInteger>(Item(menu, 0), "state"));
    menu.SetItemChecked(0, false);
    EXPECT_EQ(0, ObjCSend<NSInteger>(Item(menu, 0), "state"));
    menu.SetItemEnabled(0, false);
    EXPECT_FALSE(Enabled(Item(menu, 0)));
    // The menu has one item, so 1 is the first index past its end. Such calls are ignored and add
    // nothing.
    menu.SetItemChecked(1, true);
    menu.SetItemChecked(-1, true);
    menu.SetItemEnabled(5, false);
    EXPECT_EQ(1, ObjCSend<NSInteger>(menu.GetNativeMenu(), "numberOfItems"));
}

TEST_F(CMenuBaseTest, RemoveAllItems_DeletesOwnedObjectsAndEmptiesUnownedSubMenusOnlyWhenDeep)
{
    for (bool deep : {false, true})
    {
        // Counts both owned objects, the sub-menu and the action, so the expected value is 2
        // whether or not the removal is deep.
        int deletions = 0;
        std::vector<std::string> log;
        CLoggedMenu unownedSub("Unowned", log);
        // One item inside the unowned sub-menu tells the two modes apart: it stays when the
        // removal is shallow and goes when it is deep.
        unownedSub.AddItem("x", nullptr);
        CLoggedAction unownedAction("Kept", log);
        CMenu menu("Top");
        menu.AddSubMenu(unownedSub, false);
        menu.AddSubMenu(*new CLoggedMenu("Owned", log, &deletions), true);
        menu.AddActionItem(*new CLoggedAction("Owned", log, &deletions), true, nullptr);
        menu.AddActionItem(unownedAction, false, nullptr);
        menu.RemoveAllItems(deep);
        EXPECT_EQ(2, deletions) << deep;
        EXPECT_EQ(0, ObjCSend<NSInteger>(menu.GetNativeMenu(), "numberOfItems")) << deep;
        EXPECT_EQ(deep ? 0 : 1, ObjCSend<NSInteger>(unownedSub.GetNativeMenu(), "numberOfItems")) << deep;
        // The unowned action no longer reaches the menu, which can be filled again from index 0.
        unownedAction.SetEnabled(false);
        EXPECT_EQ(0, menu.AddItem("again", nullptr));
        EXPECT_TRUE(Enabled(Item(menu, 0)));
    }
}

TEST_F(CMenuBaseTest, Destruction_DeletesOwnedObjectsAndALateChoiceDoesNothing)
{
    int deletions = 0;
    id item = nil;
    id target = nil;
    CLoggedAction kept("Kept", m_Log);
    {
        CLoggedMenu menu("Top", m_Log);
        menu.AddActionItem(*new CLoggedAction("Owned", m_Log, &deletions), true, nullptr);
        menu.AddActionItem(kept, false, nullptr);
        // Item 1 is the unowned action's. The extra references keep the item and its target alive
        // past the menu's destruction; both are released at the end of the test.
        item = ObjCSend(Item(menu, 1), "retain");
        target = ObjCSend(ObjCSend(item, "target"), "retain");
    }
    EXPECT_EQ(1, deletions);
    // The item and its target outlived the menu: the action reaches a target that no longer runs anything.
    ObjCSend<BOOL, SEL, id, id>(NSApp, "sendAction:to:from:", ObjCSend<SEL>(item, "action"), target, item);
    // The action outlives the menu, so the menu must have stopped listening to it when it was
    // destroyed.
    kept.SetEnabled(false);
    // Neither the menu's OnItemSelected nor the action has logged anything.
    EXPECT_TRUE(m_Log.empty());
    ObjCSend<void>(item, "release");
    ObjCSend<void>(target, "release");
}

} // namespace
