// COLLECTION and FOREACH in skin files, end to end through the elements handler: the user-interface item
// factories it makes, what their items publish, the open list they use while the skin is parsed and after.

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/IConstCollection.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/GUI/Collections/CSkinUICollectionItemFactory.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"

#include <gtest/gtest.h>

using Zolva::AppEngine::CSkinCollection;
using Zolva::AppEngine::CSkinCollectionBase;
using Zolva::AppEngine::CSkinUICollectionItemFactory;
using Zolva::Core::IMessageLog;
using namespace SkinUITest;

namespace {

// The tests parse a small skin, then look the results up by id in the skin's model: Has asks
// whether an object is published, while Collection and FactoryOf go from an id to a collection and
// on to the factory that builds its items. ParseWithProbe serves the tests that need a current
// table or a look at the handler in mid-parse.
class SkinUICollectionElements : public HandlerFixture
{
protected:
    SkinUICollectionElements()
    {
        // Every model object is wanted, as when the skin was not pre-parsed.
        m_Skin.GetSkinModel().GetRequiredIds().Add("*");
    }

    // The main pass over the text with one more element, TEST_PROBE, which runs the probe, and TEST_TABLE, which
    // makes its table the current one for its content.
    bool ParseWithProbe(const std::string& text, std::function<void()> probe)
    {
        const std::string path = Write("skin.xml", text);
        // Reset starts the pass, so it comes before the handlers are registered and not between
        // them and ParseFile.
        m_Parser.Reset();
        m_Handler.RegisterElementHandlers();
        m_Parser.SetRootElementName("SKIN");
        AddSkinRootHandlers(m_Parser, m_Handler, [this] { ++m_Finishes; });
        // The probe is copied into the handler and runs where its element stands in the text:
        // after the elements before it, and before the root element ends.
        m_Parser.AddElementHandler("TEST_PROBE", new CFunctionBegin([probe](const IConstNamedAttributes&) {
                                       probe();
                                       return true;
                                   }));
        // m_Table is on the handler's stack only between the two tags, so an element finds it
        // there just when it is nested in TEST_TABLE. The push here needs the pop in the end
        // handler below.
        m_Parser.AddElementHandler("TEST_TABLE", new CFunctionBegin([this](const IConstNamedAttributes&) {
                                       m_Handler.GetTableStack().push_back(&m_Table);
                                       return true;
                                   }));
        m_Parser.AddElementEndHandler("TEST_TABLE", new CFunctionEnd([this] {
                                          m_Handler.GetTableStack().pop_back();
                                          return true;
                                      }));
        return m_Parser.ParseFile(path.c_str());
    }

    // Goes from an id to the collection in two steps, first the object and then its collection
    // interface. The result is null when no object has the id, and a null interface stays null
    // through the final cast.
    CSkinCollectionBase* Collection(const char* id)
    {
        Zolva::Runtime::IDynamicObject* object = m_Skin.GetSkinModel().GetAllObjects().Find(id);
        if (!object)
            return nullptr;
        using Zolva::DataModel::IConstCollection;
        IConstCollection* collection = Zolva::Runtime::TDynamicInterface<IConstCollection>::Find(
            *object, Zolva::AppEngine::TModelObjectKind<IConstCollection>::GetId());
        return dynamic_cast<CSkinCollectionBase*>(collection);
    }
    // Null can mean no collection, no item factory or a factory of another class. A test that
    // expects null therefore has to check the collection itself as well.
    CSkinUICollectionItemFactory* FactoryOf(const char* id)
    {
        CSkinCollectionBase* collection = Collection(id);
        return collection ? dynamic_cast<CSkinUICollectionItemFactory*>(collection->GetItemFactory()) : nullptr;
    }
    bool Has(const char* id) { return m_Skin.GetSkinModel().GetAllObjects().Find(id) != nullptr; }

    // The table that TEST_TABLE makes current. Its address is compared with the one kept in the
    // handler states, and a test may give it rows before it parses.
    Zolva::Layout::CTableLayoutCell m_Table{100, 100, 0, 0, 0, 0};
};

} // namespace

// Covers two forms of empty content: blanks between the tags of COLLECTION, and a FOREACH closed
// in its own tag.
TEST_F(SkinUICollectionElements, ACollectionOrForEachWithoutContentElementsMakesNoItemFactory)
{
    ASSERT_TRUE(Parse(Write("empty.xml", "<SKIN><COLLECTION id='list' count='2'>  </COLLECTION>"
                                         "<FOREACH id='rows' collection_id='list'/></SKIN>")));
    for (const char* id : {"list", "rows"})
    {
        CSkinCollectionBase* collection = Collection(id);
        // Without this check a missing collection would be dereferenced on the next line.
        ASSERT_NE(nullptr, collection) << id;
        EXPECT_EQ(nullptr, collection->GetItemFactory()) << id;
    }
    // The count attribute still applies, although there is nothing to build for each item.
    EXPECT_EQ(2, Collection("list")->GetCount());
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
}

// $item_id$ becomes the collection's id with the item's index, so the last of three items
// publishes list[2].gain. The FOREACH uses its own id, as in rows[2].x, but takes its number of
// items from list.
TEST_F(SkinUICollectionElements, TheItemsPublishTheirObjectsInTheSkinsModelAndFollowLaterCountChanges)
{
    ASSERT_TRUE(Parse(Write("items.xml", "<SKIN><COLLECTION id='list' count='3'><PARAM id='$item_id$.gain' max='10'/>"
                                         "</COLLECTION><FOREACH id='rows' collection_id='list'>"
                                         "<PARAM id='$item_id$.x' max='1'/></FOREACH></SKIN>")));
    for (const char* id : {"list[0].gain", "list[1].gain", "list[2].gain", "rows[0].x", "rows[1].x", "rows[2].x"})
        EXPECT_TRUE(Has(id)) << id;
    // The template items are gone.
    EXPECT_FALSE(Has("list[].gain"));
    EXPECT_FALSE(Has("rows[].x"));
    CSkinUICollectionItemFactory* list = FactoryOf("list");
    CSkinUICollectionItemFactory* rows = FactoryOf("rows");
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(&m_Skin, &list->GetParentSkinUI());
    // Each item's skin follows as a control of the skin.
    EXPECT_EQ(6u, m_Skin.GetControls().size());

    // Only list is resized from here on; rows has to follow because its collection_id names list.
    auto* count = dynamic_cast<CSkinCollection*>(Collection("list"));
    ASSERT_NE(nullptr, count);
    // Growing from 3 to 4 adds index 3 to both collections.
    count->SetCount(4);
    EXPECT_TRUE(Has("list[3].gain"));
    EXPECT_TRUE(Has("rows[3].x"));
    // Shrinking from 4 to 1 keeps index 0 and drops the items from index 1 up, which leaves 1 + 1
    // controls.
    count->SetCount(1);
    EXPECT_FALSE(Has("list[1].gain"));
    EXPECT_FALSE(Has("rows[1].x"));
    EXPECT_EQ(2u, m_Skin.GetControls().size());
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
}

// The factories are looked at twice: by the probe, which stands after both elements but before the
// root ends, and again once the parse has returned.
TEST_F(SkinUICollectionElements, ItemFactoriesUseTheHandlersOpenListUntilTheSkinIsFinished)
{
    std::vector<CSkinUICollectionItemFactory*> during;
    std::vector<Zolva::AppEngine::ISkinWidgetOpenList*> lists;
    ASSERT_TRUE(ParseWithProbe("<SKIN><COLLECTION id='list'><PARAM id='$item_id$.gain'/></COLLECTION>"
                               "<FOREACH id='rows' collection_id='list'><PARAM id='$item_id$.x'/></FOREACH>"
                               "<TEST_PROBE/></SKIN>",
                               [this, &during, &lists] {
                                   // The handler's list is copied because it is empty once the
                                   // skin is finished. Each factory's open list is read here for
                                   // the same reason, as it is null by then.
                                   during = m_Handler.GetItemFactories();
                                   for (CSkinUICollectionItemFactory* factory : during)
                                       lists.push_back(factory->GetWidgetOpenList());
                               }));
    ASSERT_EQ(2u, during.size());
    // The handler keeps the factories in the order of their elements, and they are the same
    // objects that the collections in the model use.
    EXPECT_EQ(FactoryOf("list"), during[0]);
    EXPECT_EQ(FactoryOf("rows"), during[1]);
    EXPECT_EQ(2u, lists.size());
    for (Zolva::AppEngine::ISkinWidgetOpenList* list : lists)
        EXPECT_EQ(&m_Handler, list);
    // Items built from now on open their own widgets.
    EXPECT_TRUE(m_Handler.GetItemFactories().empty());
    EXPECT_EQ(nullptr, FactoryOf("list")->GetWidgetOpenList());
    EXPECT_EQ(nullptr, FactoryOf("rows")->GetWidgetOpenList());
}

TEST_F(SkinUICollectionElements, AForEachInsideATableStartsItsItemsAtTheTablesCurrentRow)
{
    Zolva::Layout::ITableLayoutRow* header = m_Table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions());
    m_Table.AddRow(Zolva::Layout::CTableLayoutCell::SRowOptions());
    // The insertion point goes back to the header, away from the row added last, so that the
    // checks below can tell the current row from the last one.
    m_Table.SetRowInsertionPoint(header);
    ASSERT_TRUE(ParseWithProbe("<SKIN><COLLECTION id='list' count='2'><PARAM id='$item_id$.g'/></COLLECTION>"
                               "<TEST_TABLE>"
                               "<FOREACH id='rows' collection_id='list'><PARAM id='$item_id$.x'/></FOREACH>"
                               "</TEST_TABLE></SKIN>",
                               [] {}));
    CSkinUICollectionItemFactory* rows = FactoryOf("rows");
    ASSERT_NE(nullptr, rows);
    // State 0 is where the first item starts: the table and the row that were current at the
    // FOREACH.
    EXPECT_EQ(&m_Table, rows->GetHandlerState(0).m_pTable);
    EXPECT_EQ(header, rows->GetHandlerState(0).m_pCurrentRow);
    // Each item continues in the same table from the row the previous one left current.
    ASSERT_EQ(3, rows->GetHandlerStateCount());
    // State 0 was checked above. The items hold only a PARAM, which adds no row, so the header is
    // still current in states 1 and 2.
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_EQ(&m_Table, rows->GetHandlerState(i).m_pTable) << i;
        EXPECT_EQ(header, rows->GetHandlerState(i).m_pCurrentRow) << i;
    }
}

TEST_F(SkinUICollectionElements, ANestedCollectionsItemsBelongToTheOutermostSkin)
{
    ASSERT_TRUE(Parse(Write("nested.xml", "<SKIN><COLLECTION id='outer' count='2'>"
                                          "<COLLECTION id='$item_id$.inner' count='2' item_name='inner_id'>"
                                          "<PARAM id='$inner_id$.p'/>"
                                          "</COLLECTION></COLLECTION></SKIN>")));
    for (const char* id : {"outer[0].inner[0].p", "outer[0].inner[1].p", "outer[1].inner[0].p",
                           "outer[1].inner[1].p"})
        EXPECT_TRUE(Has(id)) << id;
    CSkinUICollectionItemFactory* inner = FactoryOf("outer[1].inner");
    ASSERT_NE(nullptr, inner);
    // The inner collection is content of an outer item, yet its factory's parent is the skin
    // itself and not the skin of that item.
    EXPECT_EQ(&m_Skin, &inner->GetParentSkinUI());
    EXPECT_EQ(nullptr, inner->GetWidgetOpenList());
    // The 2 outer items and the 2 x 2 inner ones are all controls of the one skin.
    EXPECT_EQ(6u, m_Skin.GetControls().size());
    // Removing an outer item takes its inner items along.
    auto* outer = dynamic_cast<CSkinCollection*>(Collection("outer"));
    ASSERT_NE(nullptr, outer);
    outer->SetCount(1);
    EXPECT_FALSE(Has("outer[1].inner[0].p"));
    EXPECT_FALSE(Has("outer[1].inner"));
    EXPECT_TRUE(Has("outer[0].inner[1].p"));
    // One outer item and its two inner ones are left.
    EXPECT_EQ(3u, m_Skin.GetControls().size());
}

// The two collections share the id list but publish different names, a and b, so the checks can
// tell whose items exist.
TEST_F(SkinUICollectionElements, ARefusedCollectionsItemFactoryIsNotRemembered)
{
    // The second collection's id is taken: the model factory deletes its item factory at once, and the end of
    // the skin must not reach it.
    EXPECT_FALSE(Parse(Write("taken.xml", "<SKIN><COLLECTION id='list' count='1'><PARAM id='$item_id$.a'/>"
                                          "</COLLECTION><COLLECTION id='list' count='1'><PARAM id='$item_id$.b'/>"
                                          "</COLLECTION></SKIN>")));
    // The end of the skin ran once although the parse failed, and that is when a remembered
    // pointer to the deleted factory would be used.
    EXPECT_EQ(1, m_Finishes);
    EXPECT_TRUE(m_Handler.GetItemFactories().empty());
    // Refusing the second collection leaves the items of the first in place.
    EXPECT_TRUE(Has("list[0].a"));
    EXPECT_FALSE(Has("list[0].b"));
}

// The id joins two kinds of variable: $suffix$ is set once for the whole skin, $item_id$ anew for
// each item.
TEST_F(SkinUICollectionElements, TheSkinsVariablesReachEveryItem)
{
    EXPECT_TRUE(Parse(Write("vars.xml", "<SKIN><VARIABLE id='suffix' value='gain'/><COLLECTION id='list' count='2'>"
                                         "<PARAM id='$item_id$.$suffix$'/></COLLECTION></SKIN>")));
    EXPECT_TRUE(Has("list[0].gain"));
    EXPECT_TRUE(Has("list[1].gain"));
    EXPECT_TRUE(Messages(IMessageLog::kError).empty());
}
