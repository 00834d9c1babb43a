// The items of a skin collection: handler states chained from item to item, the layout group laid out once per
// count change, template items, the open list and the parsing report of a count change.

#include "Zolva/SkinEngine/Collections/CForEachSkinCollection.h"
#include "Zolva/SkinEngine/GUI/Collections/SkinUICollectionTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Support/TestCommands.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>

#include <algorithm>

using namespace SkinUICollectionTest;
using Zolva::AppEngine::CForEachSkinCollection;

namespace {

// A message box seen on the screen.
struct SItemReportBox
{
    bool m_Shown = false;
    std::string m_Title;
    std::string m_Text;
};

void LookAtItemReport(void* info)
{
    SItemReportBox& box = *static_cast<SItemReportBox*>(info);
    const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
    ASSERT_NE(nil, alert);
    box.m_Shown = true;
    const id title = ObjCSend(alert, "messageText");
    const id text = ObjCSend(alert, "informativeText");
    box.m_Title = title ? ObjCSend<const char*>(title, "UTF8String") : "";
    box.m_Text = text ? ObjCSend<const char*>(text, "UTF8String") : "";
}

class SkinUICollectionItems : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CWidgetFixture::SetUp();
        CocoaStandInClearModalSteps();
        // Every model object of the items is wanted (as when the skin was not pre-parsed).
        m_Parent.GetSkinModel().GetRequiredIds().Add("*");
        for (CRecordingCell* cell : {&m_Header, &m_Footer})
            cell->LockSize(Zolva::Core::C2DSize(10, 10));
        // The skin around the collection: a header and a footer in the group and in the table, the collection
        // standing between them.
        m_Group.AddCell(&m_Header, Zolva::Layout::CLayoutOptions(), 0);
        m_Group.AddCell(&m_Footer, Zolva::Layout::CLayoutOptions(), 0);
        m_Group.SetInsertionPoint(&m_Header);
        m_pHeaderRow = m_Table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions());
        m_pFooterRow = m_Table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions());
        m_Table.SetRowInsertionPoint(m_pHeaderRow);
    }
    void TearDown() override
    {
        m_pCollection.reset();
        m_Group.RemoveCell(&m_Header, false);
        m_Group.RemoveCell(&m_Footer, false);
        CocoaStandInClearModalSteps();
        WidgetTest::CWidgetFixture::TearDown();
    }

    // The state where the collection element stands.
    CSkinUIElementsHandler::CHandlerState ElementState()
    {
        CSkinUIElementsHandler::CHandlerState state;
        state.m_pContainer = &m_Group;
        state.m_pInsertionPoint = m_Group.GetInsertionCell();
        state.m_pTable = &m_Table;
        state.m_pCurrentRow = m_Table.GetRowInsertionRow();
        return state;
    }

    CTestItemFactory* NewFactory(const std::string& content)
    {
        CSkinParser parser(nullptr);
        return new CTestItemFactory(m_Objects, m_Parent, RecordCollectionContent("<COLLECTION>" + content +
                                                                                 "</COLLECTION>"),
                                    ElementState(), parser.GetPublicState());
    }

    // The collection "list" over the content, with no item yet.
    void Make(const std::string& content)
    {
        m_Group.SetInsertionPoint(&m_Header);
        m_Table.SetRowInsertionPoint(m_pHeaderRow);
        m_pFactory = NewFactory(content);
        m_pCollection.reset(new CSkinCollection("list"));
        m_pCollection->SetItemFactory(m_pFactory);
    }

    // The group's relayout switches since the journal was last cleared.
    std::vector<std::string> GroupRelayouts() const
    {
        std::vector<std::string> switches;
        for (const std::string& line : m_Journal)
            if (line == "relayout on group" || line == "relayout off group")
                switches.push_back(line);
        return switches;
    }

    // The names of the cells in the group, left to right.
    std::vector<std::string> CellsInOrder()
    {
        m_Group.Relayout(Zolva::Core::C2DPoint());
        std::vector<std::pair<int, std::string>> placed;
        placed.emplace_back(m_Header.GetPosition().GetX(), "header");
        placed.emplace_back(m_Footer.GetPosition().GetX(), "footer");
        for (const auto& cell : m_Objects.m_Cells)
            if (cell.second->HasParent())
                placed.emplace_back(cell.second->GetPosition().GetX(), cell.first);
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> names;
        for (const auto& entry : placed)
            names.push_back(entry.second);
        return names;
    }

    bool ParentHas(const char* id) { return m_Parent.GetSkinModel().GetAllObjects().Find(id) != nullptr; }

    Journal m_Journal;
    SItemObjects m_Objects{m_Journal};
    CRecordingCell m_Group{m_Journal, "group"};
    CRecordingCell m_Header{m_Journal, "header"};
    CRecordingCell m_Footer{m_Journal, "footer"};
    Zolva::Layout::CTableLayoutCell m_Table{100, 100, 0, 0, 0, 0};
    Zolva::Layout::ITableLayoutRow* m_pHeaderRow = nullptr;
    Zolva::Layout::ITableLayoutRow* m_pFooterRow = nullptr;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    CGUISkinData m_Parent{nullptr, nullptr, &m_Log};
    CRecordingOpenList m_OpenList;
    std::unique_ptr<CSkinCollection> m_pCollection;
    CTestItemFactory* m_pFactory = nullptr;
};

const char* const kChainedItem =
    "<TEST_CELL name='$item_id$'/><TEST_ROW/><TEST_SIBLING name='$item_id$ sibling'/>";

} // namespace

TEST_F(SkinUICollectionItems, EachItemStartsFromTheStateThePreviousItemEndedIn)
{
    Make(kChainedItem);
    m_pCollection->SetCount(2);
    ASSERT_EQ(2, m_pFactory->GetCount());
    ASSERT_EQ(3, m_pFactory->GetHandlerStateCount());
    ASSERT_EQ(2u, m_Objects.m_Rows.size());
    // State 0 is where the element stood; state i + 1 is where item i ended.
    EXPECT_EQ(&m_Header, m_pFactory->GetHandlerState(0).m_pInsertionPoint);
    EXPECT_EQ(m_pHeaderRow, m_pFactory->GetHandlerState(0).m_pCurrentRow);
    for (int i = 0; i < 2; ++i)
    {
        const std::string item = "list[" + std::to_string(i) + "]";
        const CSkinUIElementsHandler::CHandlerState& ended = m_pFactory->GetHandlerState(i + 1);
        EXPECT_EQ(m_Objects.m_Cells[item], ended.m_pInsertionPoint) << item;
        EXPECT_EQ(m_Objects.m_Rows[static_cast<size_t>(i)], ended.m_pCurrentRow) << item;
        EXPECT_EQ(m_Objects.m_Siblings[item + " sibling"].get(), ended.m_PreviousSibling.m_pLightWidget) << item;
        EXPECT_EQ(&m_Group, ended.m_pContainer) << item;
    }
    EXPECT_EQ((std::vector<std::string>{"header", "list[0]", "list[1]", "footer"}), CellsInOrder());
}

TEST_F(SkinUICollectionItems, GrowingFromTwoToThreeBuildsItemTwoWhereItemOneEndedAndShrinkingKeepsThatState)
{
    Make(kChainedItem);
    m_pCollection->SetCount(2);
    CRecordingCell* const secondCell = m_Objects.m_Cells["list[1]"];

    m_pCollection->SetCount(3);
    EXPECT_EQ(4, m_pFactory->GetHandlerStateCount());
    EXPECT_EQ(m_Objects.m_Cells["list[2]"], m_pFactory->GetHandlerState(3).m_pInsertionPoint);
    EXPECT_EQ((std::vector<std::string>{"header", "list[0]", "list[1]", "list[2]", "footer"}), CellsInOrder());

    m_pCollection->SetCount(2);
    // The removed item's cells left the group at once; its table rows go when it is deleted.
    m_pFactory->GetRetiredItems().DeleteRetired();
    EXPECT_EQ(2, m_pFactory->GetCount());
    ASSERT_EQ(3, m_pFactory->GetHandlerStateCount());
    EXPECT_EQ(secondCell, m_pFactory->GetHandlerState(2).m_pInsertionPoint);
    EXPECT_EQ(m_Objects.m_Rows[1], m_pFactory->GetHandlerState(2).m_pCurrentRow);
    EXPECT_EQ((std::vector<std::string>{"header", "list[0]", "list[1]", "footer"}), CellsInOrder());

    // The next growth starts from it again.
    m_pCollection->SetCount(3);
    EXPECT_EQ((std::vector<std::string>{"header", "list[0]", "list[1]", "list[2]", "footer"}), CellsInOrder());
    EXPECT_EQ(m_Objects.m_Rows.back(), m_pFactory->GetHandlerState(3).m_pCurrentRow);
    EXPECT_EQ(5, m_Table.GetRowCount());
}

TEST_F(SkinUICollectionItems, TheLayoutGroupIsLaidOutOncePerCountChangeAndKeepsItsOwnFlag)
{
    struct SCase
    {
        bool m_AutoLayout;
        int m_From;
        int m_To;
        std::vector<std::string> m_Switches;
    };
    // Each item's handler leaves the group's relayout off at its end; the factory gives the group back its flag
    // once, at the end of the change.
    const SCase cases[] = {
        {true, 0, 3, {"relayout off group", "relayout off group", "relayout off group", "relayout off group",
                      "relayout on group"}},
        {true, 3, 1, {"relayout off group", "relayout on group"}},
        {false, 0, 2, {"relayout off group", "relayout off group", "relayout off group", "relayout off group"}},
    };
    for (const SCase& c : cases)
    {
        m_pCollection.reset();
        Make(kChainedItem);
        m_pCollection->SetCount(c.m_From);
        m_Group.SetAutoUpdate(c.m_AutoLayout);
        m_Journal.clear();
        m_pCollection->SetCount(c.m_To);
        EXPECT_EQ(c.m_Switches, GroupRelayouts()) << c.m_From << " to " << c.m_To;
        EXPECT_EQ(c.m_AutoLayout, m_Group.IsAutoUpdate());
    }
}

TEST_F(SkinUICollectionItems, ATemplateItemsWidgetsAreMadeButNeverOpenedAndNothingOfItStaysInTheParentModel)
{
    Make("<TEST_WIDGET name='$item_id$'/><PARAM id='$item_id$.gain' max='10'/>");
    CRecordingOpenList& openList = m_OpenList;
    m_pFactory->SetWidgetOpenList(&openList);

    EXPECT_TRUE(m_pCollection->PreCompile());
    ASSERT_EQ(1, m_pFactory->GetCount());
    ASSERT_EQ(1u, m_Objects.m_Widgets.count("list[]"));
    EXPECT_TRUE(openList.m_Added.empty());
    EXPECT_EQ(1, m_Objects.m_DeletedOpens);
    EXPECT_TRUE(ParentHas("list[].gain"));
    EXPECT_EQ(1u, m_Parent.GetControls().size());

    m_pCollection->DisconnectTemplateItem();
    m_pCollection->RemoveTemplateItem();
    // Without a thread invoker, a destroyed item is deleted when the retired items are.
    m_pFactory->GetRetiredItems().DeleteRetired();
    EXPECT_EQ(0, m_pFactory->GetCount());
    EXPECT_EQ(1, m_pFactory->GetHandlerStateCount());
    EXPECT_FALSE(ParentHas("list[].gain"));
    EXPECT_TRUE(m_Parent.GetControls().empty());
    EXPECT_EQ(0, static_cast<int>(std::count(m_Journal.begin(), m_Journal.end(), "run open list[]")));
    EXPECT_EQ(1, static_cast<int>(std::count(m_Journal.begin(), m_Journal.end(), "delete list[]")));

    // The real items come after it and are opened through the list.
    m_pCollection->SetCount(2);
    EXPECT_EQ(2u, openList.m_Added.size());
    EXPECT_TRUE(ParentHas("list[0].gain"));
    EXPECT_TRUE(ParentHas("list[1].gain"));
}

TEST_F(SkinUICollectionItems, DestroyingAnItemMakesTheOpenListForgetItsWidgets)
{
    Make("<TEST_WIDGET name='$item_id$ a'/><TEST_WIDGET name='$item_id$ b'/>");
    CRecordingOpenList& openList = m_OpenList;
    m_pFactory->SetWidgetOpenList(&openList);
    m_pCollection->SetCount(3);
    ASSERT_EQ(6u, openList.m_Added.size());
    EXPECT_TRUE(std::find(m_Journal.begin(), m_Journal.end(), "run open list[0] a") == m_Journal.end());

    m_pCollection->SetCount(1);
    const std::vector<Zolva::GUI::IChildCreate*> forgotten(openList.m_Added.begin() + 2, openList.m_Added.end());
    EXPECT_EQ(forgotten, openList.m_Removed);
    // The list forgets them at once; they go when the retired items are deleted.
    m_pFactory->GetRetiredItems().DeleteRetired();
    EXPECT_EQ(1, static_cast<int>(std::count(m_Journal.begin(), m_Journal.end(), "delete list[2] b")));

    // Without a list, each item opens its own widgets at its end, and nothing is told on destruction.
    m_pFactory->SetWidgetOpenList(nullptr);
    m_pCollection->SetCount(2);
    EXPECT_EQ(1, static_cast<int>(std::count(m_Journal.begin(), m_Journal.end(), "run open list[1] a")));
    EXPECT_EQ(1, static_cast<int>(std::count(m_Journal.begin(), m_Journal.end(), "run open list[1] b")));
    m_pCollection->SetCount(1);
    EXPECT_EQ(4u, openList.m_Removed.size());
}

TEST_F(SkinUICollectionItems, TheErrorsOfACountChangeShowOneReportAndEveryItemIsStillBuilt)
{
    struct SCase
    {
        const char* m_Content;
        std::string m_Text;
    };
    const SCase cases[] = {
        {"<TEST_ERROR text='$item_id$' only='list[1]'/><TEST_CELL name='$item_id$'/>",
         "There were errors while parsing the skin:\n- error: list[1]"},
        {"<TEST_ERROR text='$item_id$'/><TEST_CELL name='$item_id$'/>",
         "There were errors while parsing the skin:\n- error: list[0]\n- error: list[1]\n- error: list[2]"},
    };
    for (const SCase& c : cases)
    {
        m_pCollection.reset();
        m_Objects.m_Cells.clear();
        Make(c.m_Content);
        SItemReportBox first;
        SItemReportBox second;
        CocoaStandInQueueModalStep(&LookAtItemReport, &first);
        CocoaStandInQueueModalButtonPress(0, 0);
        CocoaStandInQueueModalStep(&LookAtItemReport, &second);
        CocoaStandInQueueModalButtonPress(0, 0);
        m_pCollection->SetCount(3);
        EXPECT_TRUE(first.m_Shown) << c.m_Content;
        EXPECT_EQ("Skin Parsing Error", first.m_Title);
        EXPECT_EQ(c.m_Text, first.m_Text);
        EXPECT_FALSE(second.m_Shown) << c.m_Content;
        CocoaStandInClearModalSteps();
        EXPECT_EQ(3, m_pFactory->GetCount());
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(nullptr, m_pFactory->GetItem(i)) << i;
        EXPECT_EQ((std::vector<std::string>{"header", "list[0]", "list[1]", "list[2]", "footer"}), CellsInOrder());
    }
}

TEST_F(SkinUICollectionItems, ACountChangeWithoutErrorsShowsNothing)
{
    Make("<TEST_CELL name='$item_id$'/><PARAM id='$item_id$.gain'/>");
    SItemReportBox box;
    CocoaStandInQueueModalStep(&LookAtItemReport, &box);
    m_pCollection->SetCount(2);
    EXPECT_FALSE(box.m_Shown);
    EXPECT_EQ(1u, CocoaStandInPendingModalSteps());
}

TEST_F(SkinUICollectionItems, AForEachInATableContinuesTheTablesCurrentRowFromItemToItem)
{
    CSkinCollection source("source");
    source.SetItemFactory(NewFactory(""));
    CForEachSkinCollection rows("rows");
    CTestItemFactory* factory = NewFactory("<TEST_ROW/>");
    rows.SetItemFactory(factory);
    source.SetCount(2);
    rows.ConnectCollection("source", source);
    ASSERT_EQ(2, rows.GetCount());
    ASSERT_EQ(2u, m_Objects.m_Rows.size());
    EXPECT_EQ(m_pHeaderRow, factory->GetHandlerState(0).m_pCurrentRow);
    EXPECT_EQ(m_Objects.m_Rows[0], factory->GetHandlerState(1).m_pCurrentRow);
    EXPECT_EQ(m_Objects.m_Rows[1], factory->GetHandlerState(2).m_pCurrentRow);

    // The source grows: the new item's row follows the last item's.
    source.SetCount(3);
    ASSERT_EQ(3u, m_Objects.m_Rows.size());
    EXPECT_EQ(m_Objects.m_Rows[2], factory->GetHandlerState(3).m_pCurrentRow);
    EXPECT_EQ(5, m_Table.GetRowCount());
    rows.Disconnect();
}

TEST_F(SkinUICollectionItems, AnItemIsAControlOfTheParentSkinUntilItIsDisconnected)
{
    CSkinUICollectionItem item(m_Parent);
    ASSERT_EQ(1u, m_Parent.GetControls().size());
    EXPECT_EQ(&item.GetSkinData(), dynamic_cast<CGUISkinData*>(m_Parent.GetControls()[0]));
    // A gesture in the item is a gesture of the parent skin.
    item.GetSkinData().BeginCapture();
    EXPECT_TRUE(m_Parent.IsCaptured());
    item.GetSkinData().EndCapture();
    EXPECT_FALSE(m_Parent.IsCaptured());

    item.Disconnect();
    EXPECT_FALSE(item.IsRegistered());
    EXPECT_TRUE(m_Parent.GetControls().empty());
    item.Disconnect();
    EXPECT_TRUE(m_Parent.GetControls().empty());
}

// The skin form of an item's parameter whose change empties the collection from inside its own notification: the
// items leave the parent skin and the layout at once, and are deleted only once nothing runs in them (the sanitizer
// build reports any use of a freed parameter).
TEST_F(SkinUICollectionItems, AnItemThatEmptiesTheCollectionInItsOwnNotificationIsDeletedOnlyAfterIt)
{
    Make("<TEST_CELL name='$item_id$'/><PARAM id='$item_id$.gain' max='10' default='3'/>");
    m_pCollection->SetCount(3);
    auto* gain = Zolva::AppEngine::TGetModelObject<Zolva::DataModel::Objects::ICaptureParam>(
        m_Parent.GetSkinModel().GetAllObjects(), "list[0].gain", false);
    ASSERT_NE(nullptr, gain);
    ZolvaTest::CFunctionCommand shrink([this] { m_pCollection->SetCount(0); });
    gain->GetValueChangedEvent().AddListener(shrink);

    gain->SetValue(0);
    EXPECT_EQ(0, m_pFactory->GetCount());
    EXPECT_FALSE(ParentHas("list[0].gain"));
    EXPECT_EQ((std::vector<std::string>{"header", "footer"}), CellsInOrder());
    EXPECT_EQ(3, m_pFactory->GetRetiredItems().GetRetiredCount());
    m_pFactory->GetRetiredItems().DeleteRetired();
    EXPECT_EQ(0, m_pFactory->GetRetiredItems().GetRetiredCount());

    // Still usable: the items come back.
    m_pCollection->SetCount(2);
    EXPECT_TRUE(ParentHas("list[1].gain"));
    EXPECT_EQ((std::vector<std::string>{"header", "list[0]", "list[1]", "footer"}), CellsInOrder());
}
