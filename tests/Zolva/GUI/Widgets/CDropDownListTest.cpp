/*
 * Tests a drop-down list whose items and selection are held by the native pop-up button. Items are
 * added from code, and user choices are simulated either by picking an item directly or by
 * queueing a choice and clicking. A choice travels from the menu item through its target to the
 * list's events handler, and in CDropDownList on to the selection-changed event. Selection from
 * code takes none of that path. The last test cuts the path by deleting the list while an item and
 * its target live on.
 */
#include "Zolva/GUI/Widgets/CDropDownList.h"

#include "Support/TestCommands.h"
#include "Zolva/GUI/Support/WidgetFixture.h"

#include <CocoaStandIn/Modal.h>

#include <string>
#include <vector>

namespace {

using Zolva::GUI::Widgets::CDropDownList;
using Zolva::GUI::Widgets::CDropDownListWidgetBase;
using ZolvaTest::CFunctionCommand;

// Logs what the list reports.
class CLoggingList : public CDropDownListWidgetBase, public IDropDownListEventsHandler
{
public:
    IDropDownListEventsHandler& GetEventsHandler() override { return *this; }
    void OnSelectionBegin() override { m_Log.push_back("begin"); }
    void OnSelectionChanged(int index) override { m_Log.push_back("changed " + std::to_string(index)); }
    void OnSelectionEnd() override { m_Log.push_back("end"); }

    std::vector<std::string> m_Log;
};

class CDropDownListTest : public WidgetTest::CWidgetFixture
{
protected:
    // Reads the title that the closed control displays. It is returned as a std::string so that
    // EXPECT_EQ compares the text and not two pointers.
    static std::string Shown(CDropDownListWidgetBase& list)
    {
        return ObjCSend<const char*>(ObjCSend(list.GetNativeHandle(), "title"), "UTF8String");
    }
};

TEST_F(CDropDownListTest, Items_LiveInTheNativeControlOnly)
{
    CDropDownList list;
    EXPECT_EQ(80, list.GetSize().GetWidth());
    EXPECT_EQ(25, list.GetSize().GetHeight());
    EXPECT_TRUE(list.IsFocusable());
    // Without a native control there is nowhere to put an item: it is refused with -1 and does not
    // appear after creation.
    EXPECT_EQ(-1, list.AddItem("before"));
    EXPECT_EQ(0, list.GetItemCount());
    // An uncreated list answers 0 although it has no items, while a created empty one answers -1.
    // An index of 0 is thus no proof that an item exists.
    EXPECT_EQ(0, list.GetSelectedIndex());
    ASSERT_TRUE(list.CreateOn(m_Root));
    EXPECT_FALSE(ObjCSend<BOOL>(list.GetNativeHandle(), "pullsDown"));
    EXPECT_EQ(-1, list.GetSelectedIndex());
    // The call returns its first argument but adds nothing, as the next item still gets index 0.
    EXPECT_EQ(7, list.PrepareItems(7, 30));
    EXPECT_EQ(0, list.AddItem("Low"));
    // A null text makes an item with an empty title, which takes up an index like any other.
    EXPECT_EQ(1, list.AddItem(nullptr));
    EXPECT_EQ(2, list.AddItem("High"));
    // Inserting at 1 moves the later items up: Low, Mid, the empty one, High. The empty title is
    // therefore looked up at index 2 below.
    EXPECT_EQ(1, list.InsertItem(1, "Mid"));
    // An index past the end is refused with -1 rather than moved to the end, so the count stays at
    // 4.
    EXPECT_EQ(-1, list.InsertItem(9, "Far"));
    ASSERT_EQ(4, list.GetItemCount());
    const id menu = ObjCSend(list.GetNativeHandle(), "menu");
    EXPECT_STREQ("Mid", ObjCSend<const char*>(ObjCSend(ObjCSend<id, NSInteger>(menu, "itemAtIndex:", 1), "title"),
                                             "UTF8String"));
    EXPECT_STREQ("", ObjCSend<const char*>(ObjCSend(ObjCSend<id, NSInteger>(menu, "itemAtIndex:", 2), "title"),
                                          "UTF8String"));
    list.RemoveItem(2);
    // Removing an index that does not exist is ignored. Only the empty item has gone, which leaves
    // High at index 2.
    list.RemoveItem(7);
    EXPECT_EQ(3, list.GetItemCount());
    list.SetSelectedIndex(2);
    EXPECT_EQ(2, list.GetSelectedIndex());
    EXPECT_EQ("High", Shown(list));
    list.RemoveAllItems();
    EXPECT_EQ(0, list.GetItemCount());
    EXPECT_EQ(-1, list.GetSelectedIndex());
}

TEST_F(CDropDownListTest, UserChoice_ReportsBeginChangedEndEvenForTheSelectedItem)
{
    CLoggingList list;
    ASSERT_TRUE(list.CreateOn(m_Root));
    for (const char* text : {"A", "B", "C"})
        list.AddItem(text);
    list.SetSelectedIndex(1);
    EXPECT_TRUE(list.m_Log.empty());
    ASSERT_TRUE(CocoaStandInPickPopUpItem(list.GetNativeHandle(), 2));
    EXPECT_EQ(2, list.GetSelectedIndex());
    EXPECT_EQ("C", Shown(list));
    // Picking the item that is already selected runs the whole sequence again, hence two equal
    // groups of three in the log.
    ASSERT_TRUE(CocoaStandInPickPopUpItem(list.GetNativeHandle(), 2));
    EXPECT_EQ((std::vector<std::string>{"begin", "changed 2", "end", "begin", "changed 2", "end"}), list.m_Log);
    // A click tracks the menu.
    list.m_Log.clear();
    const long first = 0;
    // The choice has to be queued before the click, because the menu is tracked inside
    // performClick: and takes its answer from there.
    CocoaStandInQueueMenuChoice(&first, 1);
    ObjCSend<void, id>(list.GetNativeHandle(), "performClick:", nil);
    EXPECT_EQ(0, list.GetSelectedIndex());
    EXPECT_EQ((std::vector<std::string>{"begin", "changed 0", "end"}), list.m_Log);
}

TEST_F(CDropDownListTest, SelectionChangedEvent_OnlyForUserChoices)
{
    CDropDownList list;
    int notified = 0;
    CFunctionCommand count([&] { ++notified; });
    list.GetSelectionChangedEvent().AddListener(count);
    ASSERT_TRUE(list.CreateOn(m_Root));
    list.AddItem("A");
    list.AddItem("B");
    // Both calls really move the selection, to 1 and back to 0, and still the counter stays at 0.
    list.SetSelectedIndex(1);
    list.SetSelectedIndex(0);
    EXPECT_EQ(0, notified);
    ASSERT_TRUE(CocoaStandInPickPopUpItem(list.GetNativeHandle(), 1));
    EXPECT_EQ(1, notified);
    EXPECT_EQ(1, list.GetSelectedIndex());
}

TEST_F(CDropDownListTest, Destruction_ALateChoiceReportsNothing)
{
    auto* list = new CLoggingList;
    ASSERT_TRUE(list->CreateOn(m_Root));
    list->AddItem("A");
    // The item and its target are retained so that they outlive the list; otherwise the late
    // message would go to freed objects.
    const id item = ObjCSend(ObjCSend<id, NSInteger>(ObjCSend(list->GetNativeHandle(), "menu"), "itemAtIndex:", 0),
                             "retain");
    const id target = ObjCSend(ObjCSend(item, "target"), "retain");
    list->Destroy();
    delete list;
    // Sends the menu action by hand after the list is gone. No expectation follows: the call has
    // to return without reaching for the deleted list.
    ObjCSend<void, id>(target, "menuItemSelected:", item);
    ObjCSend<void>(item, "release");
    ObjCSend<void>(target, "release");
}

} // namespace
