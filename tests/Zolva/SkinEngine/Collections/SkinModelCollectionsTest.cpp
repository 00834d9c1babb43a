// COLLECTION and FOREACH in model files: the items' objects in the owner model, their growth and teardown, the
// template item, the count parameter and the pre-parse pass.

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/Collections/CForEachSkinCollection.h"
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItem.h"
#include "Zolva/SkinEngine/Collections/CSkinModelCollectionItemFactory.h"
#include "Zolva/SkinEngine/Factory/SkinModelFactoryTestSupport.h"
#include "Zolva/SkinEngine/State/CModelState.h"
#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <cstring>

#include <limits>

using namespace SkinModelFactoryTest;
using Zolva::AppEngine::CForEachSkinCollection;
using Zolva::AppEngine::CSkinCollection;
using Zolva::AppEngine::CSkinModelCollectionItem;
using Zolva::AppEngine::CSkinModelCollectionItemFactory;

namespace {

// A factory fixture that loads model elements and finds collections and item objects in the model.
struct CCollectionModelFixture : CFactoryFixture
{
    // With preParse set, a first pass finds out which objects are needed, and unmarked item
    // objects that nothing names are not created. Without it they are created too, which is why
    // most tests here can use plain, unmarked parameters.
    bool Load(const std::string& elements, bool preParse = false)
    {
        return factory.ParseModelBuffer(ModelText(elements).c_str(), preParse);
    }
    bool Has(const char* id) { return model.GetAllObjects().Find(id) != nullptr; }
    // Returns null for an unknown id and also for a FOREACH, which is no CSkinCollection. One test
    // relies on this to show that a FOREACH has no count that can be set.
    CSkinCollection* Collection(const char* id)
    {
        return dynamic_cast<CSkinCollection*>(Find<Zolva::DataModel::ICollection>(model, id));
    }
    // Looks for the read-only IConstCollection, because the count of a FOREACH comes from its
    // sources and cannot be set from outside.
    CForEachSkinCollection* ForEach(const char* id)
    {
        return dynamic_cast<CForEachSkinCollection*>(Find<Zolva::DataModel::IConstCollection>(model, id));
    }
    // The model of an item of a collection in this model.
    static CSkinModel& ItemModel(Zolva::AppEngine::CSkinCollectionBase& collection, int index)
    {
        // The index must belong to an item the factory holds. A null is reported by EXPECT and not
        // ASSERT, because a fatal assertion returns without a value, which a function returning a
        // reference does not allow.
        auto* factory = dynamic_cast<CSkinModelCollectionItemFactory*>(collection.GetItemFactory());
        EXPECT_NE(nullptr, factory);
        auto* item = dynamic_cast<CSkinModelCollectionItem*>(factory->GetItem(index));
        EXPECT_NE(nullptr, item);
        return item->GetModel();
    }
    // Sets the collection's count; the notifications of the count parameter meanwhile.
    int CountChangesWhenSetTo(const char* id, int count, Objects::ICaptureParam& countParam)
    {
        int changes = 0;
        ZolvaTest::CFunctionCommand counted([&] { ++changes; });
        countParam.GetValueChangedEvent().AddListener(&counted);
        Collection(id)->SetCount(count);
        // counted lives on the stack, so it must leave the event before the method returns.
        countParam.GetValueChangedEvent().RemoveListener(&counted);
        return changes;
    }
    // The ids of the model ending with the suffix, sorted.
    std::vector<std::string> IdsEndingWith(const std::string& suffix)
    {
        std::vector<std::string> ids;
        std::unique_ptr<Zolva::Containers::IConstValueIterator<const char*>> it(model.GetAllObjects().GetIds());
        for (it->MoveToFirst(); !it->IsAtEnd(); it->MoveToNext())
        {
            const std::string id(it->GetCurrent());
            // The size is compared first, because the subtraction would wrap around for an id
            // shorter than the suffix. An empty suffix matches every id, which the template test
            // uses to count all objects of the model.
            if (id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0)
                ids.push_back(id);
        }
        // Sorting makes the result independent of the dictionary's order. It is text order, in
        // which list[10] would come before list[2], so expected lists with two-digit indices have
        // to be written that way.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Writes "<tag> -<id>" for every id a dictionary removes while alive.
class CRemovedIds
{
public:
    // The journal is captured by reference and must outlive this object, while the tag is copied.
    // Several of these may write into one journal, which then shows the order of removals across
    // different dictionaries.
    CRemovedIds(ISkinDynamicObjectsDictionary& dictionary, std::vector<std::string>& journal, std::string tag)
        : m_pDictionary(&dictionary),
          m_Listener([&journal, tag](ISkinDynamicObjectsDictionary::Entry& entry) {
              journal.push_back(tag + " -" + entry.id);
          })
    {
        dictionary.GetObjectRemovedEvent().AddListener(&m_Listener);
    }
    // Forget must have been called if the dictionary is already destroyed; otherwise its event
    // would be used after its end.
    ~CRemovedIds()
    {
        if (m_pDictionary)
            m_pDictionary->GetObjectRemovedEvent().RemoveListener(&m_Listener);
    }
    // For a dictionary that goes first.
    void Forget() { m_pDictionary = nullptr; }

private:
    ISkinDynamicObjectsDictionary* m_pDictionary;
    ZolvaTest::TFunctionArgCommand<ISkinDynamicObjectsDictionary::Entry&> m_Listener;
};

// $item_id$ stands for the id of the item being built, so the three items publish list[0].gain,
// list[1].gain and list[2].gain.
const char* const kGainList = "<COLLECTION id='list' count='3'><PARAM id='$item_id$.gain' max='10'/></COLLECTION>";

} // namespace

TEST(SkinModelCollections, ACollectionsItemsPublishTheirObjectsInTheOwnerModel)
{
    CCollectionModelFixture fixture;
    ASSERT_TRUE(fixture.Load(kGainList));
    EXPECT_EQ((std::vector<std::string>{"list[0].gain", "list[1].gain", "list[2].gain"}),
              fixture.IdsEndingWith(".gain"));
    CSkinCollection* list = fixture.Collection("list");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, list->GetCount());
    // Each item's parameter lives in its own model and is the one the owner model shows.
    EXPECT_EQ(fixture.model.GetAllObjects().Find("list[1].gain"),
              CCollectionModelFixture::ItemModel(*list, 1).GetAllObjects().Find("list[1].gain"));
    // Finishing a load also builds a template item, whose id has empty brackets. Its objects must
    // be gone again by the time Load returns.
    EXPECT_FALSE(fixture.Has("list[].gain"));
    EXPECT_TRUE(fixture.log.Lines(IMessageLog::kError).empty());
}

TEST(SkinModelCollections, GrowingBuildsOnlyTheNewItemsAndShrinkingWithdrawsTheirObjectsBeforeTheirModelsGo)
{
    CCollectionModelFixture fixture;
    ASSERT_TRUE(fixture.Load("<COLLECTION id='list' count='2'><PARAM id='$item_id$.gain' max='10'/></COLLECTION>"));
    CSkinCollection* list = fixture.Collection("list");
    ASSERT_NE(nullptr, list);
    // The pointers and the value 4 are kept for comparison after the growth. An item that was
    // built anew would show another parameter, or one that has lost its value.
    Objects::ICaptureParam* first = fixture.Param("list[0].gain");
    Objects::ICaptureParam* second = fixture.Param("list[1].gain");
    first->SetValue(4);

    list->SetCount(4);
    EXPECT_EQ((std::vector<std::string>{"list[0].gain", "list[1].gain", "list[2].gain", "list[3].gain"}),
              fixture.IdsEndingWith(".gain"));
    EXPECT_EQ(first, fixture.Param("list[0].gain"));
    EXPECT_EQ(second, fixture.Param("list[1].gain"));
    EXPECT_EQ(4, first->GetValue());

    std::vector<std::string> journal;
    // Both listeners write into one journal, so the positions of their entries can be compared.
    // The owner has to let go of list[2].gain before the item's own model does, or it would for a
    // while offer a parameter that no longer exists.
    CRemovedIds owner(fixture.model.GetAllObjects(), journal, "owner");
    CRemovedIds item2(CCollectionModelFixture::ItemModel(*list, 2).GetAllObjects(), journal, "item2");
    list->SetCount(1);
    // Without a thread invoker, the removed items' models go when the retired items are deleted.
    dynamic_cast<CSkinModelCollectionItemFactory&>(*list->GetItemFactory()).GetRetiredItems().DeleteRetired();
    // The model of item 2 has just been deleted together with its dictionary, so the listener must
    // not try to leave its event at the end of the test.
    item2.Forget();
    EXPECT_EQ((std::vector<std::string>{"list[0].gain"}), fixture.IdsEndingWith(".gain"));
    const auto gone = std::find(journal.begin(), journal.end(), "owner -list[2].gain");
    const auto destroyed = std::find(journal.begin(), journal.end(), "item2 -list[2].gain");
    // Both entries must be present before their positions are compared, because a missing one
    // would give the end of the journal, which also compares as a position.
    ASSERT_NE(journal.end(), gone);
    ASSERT_NE(journal.end(), destroyed);
    EXPECT_LT(gone - journal.begin(), destroyed - journal.begin());
    EXPECT_EQ(4, first->GetValue());
}

TEST(SkinModelCollections, TheInitialCountIsClampedToTheElementsRange)
{
    struct SCase
    {
        const char* attributes;
        int count;
    };
    const SCase cases[] = {{"count='10' max_count='4'", 4}, {"count='-3'", 0},
                           {"count='1' min_count='2'", 2},  {"", 0},
                           {"count='2' min_count='-4'", 2}, {"count='-3' min_count='-4'", 0}};
    // The count is limited on both sides: 10 is cut to the maximum 4, and 1 is raised to the
    // minimum 2. A negative minimum does not permit a negative count, so -3 with a minimum of -4
    // still gives 0. With no attributes the list starts empty.
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.attributes);
        CCollectionModelFixture fixture;
        ASSERT_TRUE(fixture.Load(std::string("<COLLECTION id='list' ") + test.attributes +
                                 "><PARAM id='$item_id$.gain'/></COLLECTION>"));
        CSkinCollection* list = fixture.Collection("list");
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(test.count, list->GetCount());
        // Each item publishes one gain, so the number of ids shows how many items were really
        // built and not just which count is reported.
        EXPECT_EQ(static_cast<size_t>(test.count), fixture.IdsEndingWith(".gain").size());
    }
}

TEST(SkinModelCollections, TheTemplateItemIsBuiltOnceAndLeavesNothingInTheOwnerModel)
{
    CCollectionModelFixture fixture;
    ASSERT_TRUE(fixture.Load("<COLLECTION id='list'><PARAM id='$item_id$.gain'/></COLLECTION>"));
    CSkinCollection* list = fixture.Collection("list");
    ASSERT_NE(nullptr, list);
    // Counts all ids of the model and not just the gains, so that anything the template item
    // leaves behind under another name is noticed too.
    const int before = static_cast<int>(fixture.IdsEndingWith("").size());
    EXPECT_TRUE(list->PreCompile());
    EXPECT_TRUE(list->PreCompile());
    EXPECT_EQ((std::vector<std::string>{"list[].gain"}), fixture.IdsEndingWith(".gain"));
    // The template item takes a place in the factory but does not count as an item of the
    // collection, so the two counts differ until it is removed.
    EXPECT_EQ(1, list->GetItemFactory()->GetCount());
    EXPECT_EQ(0, list->GetCount());
    // The template item is disconnected while it still exists, and only then removed. The second
    // call destroys it and brings the factory back to 0.
    list->DisconnectTemplateItem();
    list->RemoveTemplateItem();
    EXPECT_EQ(before, static_cast<int>(fixture.IdsEndingWith("").size()));
    EXPECT_EQ(0, list->GetItemFactory()->GetCount());
}

TEST(SkinModelCollections, TheFinishPreCompilesEveryCollectionBeforeTheCounts)
{
    CCollectionModelFixture fixture;
    std::vector<std::string> journal;
    // Added ids are journalled from the owner's dictionary.
    ZolvaTest::TFunctionArgCommand<ISkinDynamicObjectsDictionary::Entry&> added(
        [&](ISkinDynamicObjectsDictionary::Entry& entry) {
            // Keeps the ids of the gain parameters themselves and leaves out ids that go on after
            // .gain with a further dot.
            if (std::string(entry.id).find(".gain") != std::string::npos &&
                std::string(entry.id).find(".gain.") == std::string::npos)
                journal.push_back(std::string("+") + entry.id);
        });
    // Both listeners must be attached before Load, because the template item is built and removed
    // again within that call.
    fixture.model.GetAllObjects().GetObjectAddedEvent().AddListener(&added);
    // The tag is empty, so removals are written with a leading space, as in the expected list
    // below.
    CRemovedIds removed(fixture.model.GetAllObjects(), journal, "");
    ASSERT_TRUE(fixture.Load("<COLLECTION id='list' count='1'><PARAM id='$item_id$.gain'/></COLLECTION>"));
    fixture.model.GetAllObjects().GetObjectAddedEvent().RemoveListener(&added);
    const std::vector<std::string> expected{"+list[].gain", " -list[].gain", "+list[0].gain"};
    std::vector<std::string> gains;
    // The removal listener records every id without a filter, so the journal is reduced to the
    // three lines whose order matters: the template item comes, it goes, and only then is the
    // first real item built.
    for (const std::string& line : journal)
        if (line == "+list[].gain" || line == " -list[].gain" || line == "+list[0].gain")
            gains.push_back(line);
    EXPECT_EQ(expected, gains);
}

TEST(SkinModelCollections, TheCountParameterResizesWithinTheRangeAndFollowsTheCollection)
{
    CCollectionModelFixture fixture;
    // This load uses the pre-parse pass, so the marks decide what exists: exposed brings the
    // list.count parameter and persistent brings each item's gain.
    ASSERT_TRUE(fixture.Load("<COLLECTION id='list' count='2' min_count='1' max_count='5' exposed='true'>"
                             "<PARAM id='$item_id$.gain' persistent='true'/></COLLECTION>",
                             true));
    Objects::ICaptureParam* count = fixture.Param("list.count");
    ASSERT_NE(nullptr, count);
    // The parameter takes its range from min_count and max_count and its default from the count
    // attribute, so it describes the same limits the collection applies.
    EXPECT_EQ(Objects::ParamTypeInteger, count->GetInfo().GetType());
    EXPECT_EQ(1, count->GetInfo().GetMin());
    EXPECT_EQ(5, count->GetInfo().GetMax());
    EXPECT_EQ(2, count->GetInfo().GetDefaultValue());
    EXPECT_EQ(2, count->GetValue());
    // The pre-parse pass required every item's marked objects through the list[*] pattern.
    EXPECT_EQ((std::vector<std::string>{"list[0].gain", "list[1].gain"}), fixture.IdsEndingWith(".gain"));
    EXPECT_NE(nullptr, fixture.model.GetExposedObjects().Find("list.count"));
    EXPECT_NE(nullptr, fixture.model.GetPersistentObjects().Find("list[1].gain"));

    count->SetValue(4);
    EXPECT_EQ(4, fixture.Collection("list")->GetCount());
    EXPECT_EQ(4u, fixture.IdsEndingWith(".gain").size());
    // Values out of range are clamped and the parameter reads back the result: 9 becomes 5 and -2
    // becomes 1. The second call shrinks the list from five items to one, so the marked objects of
    // item 1 must also leave the persistent dictionary.
    count->SetValue(9);
    EXPECT_EQ(5, count->GetValue());
    count->SetValue(-2);
    EXPECT_EQ(1, count->GetValue());
    EXPECT_EQ(nullptr, fixture.model.GetPersistentObjects().Find("list[1].gain"));
    // A change from elsewhere reaches the parameter's listeners.
    EXPECT_EQ(1, fixture.CountChangesWhenSetTo("list", 3, *count));
    // The count went from 1 to 3 with a single notification, so the parameter reports the change
    // of the count and not each item that is built.
    EXPECT_EQ(3, count->GetValue());
}

TEST(SkinModelCollections, WithAPreParsePassUnmarkedItemObjectsNobodyNamesAreNotCreated)
{
    CCollectionModelFixture fixture;
    // gain has no mark and no other element names it, so the pre-parse pass leaves it out. Both
    // items are built all the same and publish kept, which is required because it is persistent.
    ASSERT_TRUE(fixture.Load("<COLLECTION id='list' count='2'><PARAM id='$item_id$.gain'/>"
                             "<PARAM id='$item_id$.kept' persistent='true'/></COLLECTION>",
                             true));
    EXPECT_TRUE(fixture.IdsEndingWith(".gain").empty());
    EXPECT_EQ((std::vector<std::string>{"list[0].kept", "list[1].kept"}), fixture.IdsEndingWith(".kept"));
    // The count parameter follows the same rule: this list is not marked and nothing names
    // list.count, so it is not created.
    EXPECT_FALSE(fixture.Has("list.count"));
}

TEST(SkinModelCollections, AForEachFollowsItsSourcesAndNamesTheirItems)
{
    CCollectionModelFixture fixture;
    // collection_id takes several ids separated by semicolons. Inside the FOREACH each source
    // offers the id of its current item under its own id followed by _item_id, so row 2 sees a[2]
    // and b[2].
    ASSERT_TRUE(fixture.Load("<COLLECTION id='a' count='3'><PARAM id='$item_id$.x'/></COLLECTION>"
                             "<COLLECTION id='b' count='5'><PARAM id='$item_id$.x'/></COLLECTION>"
                             "<FOREACH id='rows' collection_id='a;b'>"
                             "<STRING id='$item_id$.names' default='$a_item_id$+$b_item_id$'/></FOREACH>"));
    CForEachSkinCollection* rows = fixture.ForEach("rows");
    ASSERT_NE(nullptr, rows);
    // The smaller source decides: a has 3 items and b has 5, so there are 3 rows and the last two
    // items of b have none.
    EXPECT_EQ(3, rows->GetCount());
    EXPECT_EQ((std::vector<std::string>{"rows[0].names", "rows[1].names", "rows[2].names"}),
              fixture.IdsEndingWith(".names"));
    auto* names = CFactoryFixture::Find<Objects::IConstCaptureString>(fixture.model, "rows[2].names");
    ASSERT_NE(nullptr, names);
    EXPECT_STREQ("a[2]+b[2]", names->GetValue());
    // The FOREACH is not a COLLECTION: its count cannot be set.
    EXPECT_EQ(nullptr, fixture.Collection("rows"));

    // The smallest count is now min(4, 5) = 4, so one row is added. After b shrinks to 2 it is
    // min(4, 2) = 2, and rows 2 and 3 go.
    fixture.Collection("a")->SetCount(4);
    EXPECT_TRUE(fixture.Has("rows[3].names"));
    fixture.Collection("b")->SetCount(2);
    EXPECT_EQ((std::vector<std::string>{"rows[0].names", "rows[1].names"}), fixture.IdsEndingWith(".names"));
}

TEST(SkinModelCollections, AForEachFollowsACollectionThatHasACountButNoContent)
{
    // The FOREACH takes the smallest count of its sources, whether or not a source builds items of its own.
    const struct
    {
        const char* sources;
        int rows;
    } cases[] = {
        {"<COLLECTION id='list' count='2'/>", 2},
        {"<COLLECTION id='list' count='2'></COLLECTION>", 2},
        {"<COLLECTION id='list' count='3'/><COLLECTION id='other' count='5'><PARAM id='$item_id$.x'/></COLLECTION>",
         3},
        {"<COLLECTION id='list' count='4' max_count='1'/>", 1},
        {"<COLLECTION id='list'/>", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sources);
        CCollectionModelFixture fixture;
        // Only the case that declares a second collection may name it as a source, so the source
        // list is derived from the text of the case.
        const std::string list = std::strstr(c.sources, "id='other'") ? "list;other" : "list";
        ASSERT_TRUE(fixture.Load(std::string(c.sources) + "<FOREACH id='rows' collection_id='" + list +
                                 "'><PARAM id='$item_id$.y'/></FOREACH>"));
        ASSERT_NE(nullptr, fixture.ForEach("rows"));
        // The FOREACH sees the count after clamping: count 4 with max_count 1 gives one row. With
        // two sources it is min(3, 5) = 3, although the first of them builds nothing.
        EXPECT_EQ(c.rows, fixture.ForEach("rows")->GetCount());
        EXPECT_EQ(static_cast<size_t>(c.rows), fixture.IdsEndingWith(".y").size());
    }
    // Later changes of the empty collection's count, by the collection or by its count parameter, are followed
    // too, and reach the parameter's listeners.
    CCollectionModelFixture fixture;
    // Because of the pre-parse pass, the marks are needed here: exposed makes list.count exist,
    // and persistent keeps the y of each row from being left out.
    ASSERT_TRUE(fixture.Load("<COLLECTION id='list' count='2' exposed='true'/>"
                             "<FOREACH id='rows' collection_id='list'><PARAM id='$item_id$.y' persistent='true'/>"
                             "</FOREACH>",
                             true));
    Objects::ICaptureParam* count = fixture.Param("list.count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(2, count->GetValue());
    EXPECT_EQ(1, fixture.CountChangesWhenSetTo("list", 3, *count));
    EXPECT_EQ(3, count->GetValue());
    EXPECT_EQ((std::vector<std::string>{"rows[0].y", "rows[1].y", "rows[2].y"}), fixture.IdsEndingWith(".y"));
    // Setting the parameter changes the collection, which the FOREACH follows in turn, so the rows
    // drop from three to one without a direct call.
    count->SetValue(1);
    EXPECT_EQ(std::vector<std::string>{"rows[0].y"}, fixture.IdsEndingWith(".y"));
}

TEST(SkinModelCollections, AForEachWithoutIdIsFollowedAndOneWithoutSourcesFails)
{
    CCollectionModelFixture fixture;
    // A FOREACH without an id gives its items ids made of the brackets alone, so row$item_id$.y
    // becomes row[0].y. It is not looked up by id here, only through the objects it publishes.
    ASSERT_TRUE(fixture.Load("<COLLECTION id='a' count='2'><PARAM id='$item_id$.x'/></COLLECTION>"
                             "<FOREACH collection_id='a'><PARAM id='row$item_id$.y'/></FOREACH>"));
    EXPECT_EQ((std::vector<std::string>{"row[0].y", "row[1].y"}), fixture.IdsEndingWith(".y"));
    // The FOREACH has no id to be found by, yet it must still follow its source: the third item of
    // a brings a third row.
    fixture.Collection("a")->SetCount(3);
    EXPECT_TRUE(fixture.Has("row[2].y"));

    CCollectionModelFixture failing;
    // Neither failure stops the parsing at once. Each faulty element logs its own error, the rest
    // of the text is still read, and the fatal message comes last, when Load returns false.
    EXPECT_FALSE(failing.Load("<FOREACH id='rows'><PARAM id='$item_id$.y'/></FOREACH>"
                              "<COLLECTION count='2'><PARAM id='$item_id$.z'/></COLLECTION>"
                              "<PARAM id='after'/>"));
    EXPECT_EQ((std::vector<std::string>{"Cannot create \"foreach\" collection, collection_id field is empty.",
                                        "Cannot create collection, id field is empty.",
                                        "Fatal error: model parsing failed"}),
              failing.log.Lines(IMessageLog::kError));
    // The recorded content of the failed elements is not handled; the elements after them are.
    EXPECT_TRUE(failing.IdsEndingWith(".y").empty());
    EXPECT_TRUE(failing.IdsEndingWith(".z").empty());
    EXPECT_TRUE(failing.Has("after"));
}

TEST(SkinModelCollections, AnEmptySourceListMakesAForEachThatStaysEmpty)
{
    CCollectionModelFixture fixture;
    ASSERT_TRUE(fixture.Load("<FOREACH id='rows' collection_id=''><PARAM id='$item_id$.y'/></FOREACH>"));
    // The load succeeds and the FOREACH is in the model, unlike the one in the test before, which
    // lacks the collection_id attribute altogether and makes the load fail.
    ASSERT_NE(nullptr, fixture.ForEach("rows"));
    EXPECT_EQ(0, fixture.ForEach("rows")->GetCount());
}

TEST(SkinModelCollections, NestedCollectionsPublishIntoTheOwnerAndGoWithTheirItem)
{
    CCollectionModelFixture fixture;
    // The outer collection names its items o, so within the inner one $o$ still reaches the outer
    // item while $item_id$ means the inner item. With the default name on both levels the two
    // could not be told apart.
    ASSERT_TRUE(fixture.Load("<COLLECTION id='outer' count='2' item_name='o'>"
                             "<COLLECTION id='$o$.inner' count='2'><PARAM id='$item_id$.v'/></COLLECTION>"
                             "</COLLECTION>"));
    EXPECT_EQ((std::vector<std::string>{"outer[0].inner[0].v", "outer[0].inner[1].v", "outer[1].inner[0].v",
                                        "outer[1].inner[1].v"}),
              fixture.IdsEndingWith(".v"));
    // The inner collection is itself an object of an outer item, so the owner model shows it under
    // its full id and it can be resized from there.
    ASSERT_NE(nullptr, fixture.Collection("outer[1].inner"));
    // The new item lies two levels down, in an item of an item, and its v must still reach the
    // owner model although the load finished long ago.
    fixture.Collection("outer[1].inner")->SetCount(3);
    EXPECT_TRUE(fixture.Has("outer[1].inner[2].v"));
    // Removing outer[1] takes everything beneath it: the inner collection and its three items,
    // including the one added after the load.
    fixture.Collection("outer")->SetCount(1);
    EXPECT_EQ((std::vector<std::string>{"outer[0].inner[0].v", "outer[0].inner[1].v"}), fixture.IdsEndingWith(".v"));
    EXPECT_FALSE(fixture.Has("outer[1].inner"));
}

TEST(SkinModelCollections, APersistentCollectionsStoredCountIsClampedWhenAStateIsLoaded)
{
    struct SCase
    {
        int stored;
        int count;
    };
    // The list starts with 2 items, which none of the cases expects, so a stored count that was
    // ignored would be noticed. With a range of 1 to 4, a stored 3 is taken as it is, 10 becomes 4
    // and -3 becomes 1.
    for (const SCase test : {SCase{3, 3}, SCase{10, 4}, SCase{-3, 1}})
    {
        SCOPED_TRACE(test.stored);
        CCollectionModelFixture fixture;
        ASSERT_TRUE(fixture.Load("<COLLECTION id='list' count='2' min_count='1' max_count='4' persistent='true'>"
                                 "<PARAM id='$item_id$.gain'/></COLLECTION>"));
        ASSERT_NE(nullptr, fixture.model.GetPersistentObjects().Find("list"));
        Zolva::AppEngine::CModelState state;
        // The count is stored under the collection's id followed by .count, although the
        // persistent dictionary holds the collection under its plain id.
        state.GetCollectionCounts().push_back(Zolva::AppEngine::CModelState::CountItem("list.count", test.stored));
        fixture.model.LoadState(state, true);
        EXPECT_EQ(test.count, fixture.Collection("list")->GetCount());
        // Loading the state must also build or remove items, so that the published objects match
        // the new count.
        EXPECT_EQ(static_cast<size_t>(test.count), fixture.IdsEndingWith(".gain").size());
    }
}

TEST(SkinModelCollections, AFailedPassLeavesNoCollectionForTheNextFinish)
{
    CCollectionModelFixture fixture;
    // The closing tag of the COLLECTION is missing, so the pass fails after the collection has
    // been opened and before its content is complete.
    EXPECT_FALSE(fixture.Load("<COLLECTION id='list' count='2'><PARAM id='$item_id$.gain'/>"));
    // The model is emptied but the same factory is used again. If it still remembered the
    // collection of the failed pass, the next finish would work on an object that has left the
    // model.
    fixture.model.Clear();
    ASSERT_TRUE(fixture.Load(kGainList));
    // Three gains are the three items of kGainList; the failed text asked for two under the same
    // id and must add nothing.
    EXPECT_EQ(3u, fixture.IdsEndingWith(".gain").size());
}
