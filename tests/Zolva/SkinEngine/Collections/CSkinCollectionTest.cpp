/*
 * Checks in what order CSkinCollection resizes its item factory, clamps counts, keeps a template
 * item and notifies its listeners. Most tests give the collection a CJournalItemFactory and
 * compare the whole journal, so an extra, missing or misplaced call fails them. The collection's
 * count and the number of items in the factory are separate values, and several tests make them
 * differ on purpose. The journal is declared before the collection, because items still write into
 * it while the collection is being destroyed.
 */
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"

#include "Zolva/SkinEngine/Collections/CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace CollectionTest;
using Zolva::AppEngine::CSkinCollection;

TEST(CSkinCollection, StartsEmptyNamedByItsIdWithTheDefaultItemName)
{
    CSkinCollection collection("list");
    EXPECT_EQ(0, collection.GetCount());
    EXPECT_STREQ("list", collection.GetId());
    EXPECT_STREQ("item_id", collection.GetItemName());
    EXPECT_EQ(nullptr, collection.GetItemFactory());
    EXPECT_STREQ("list[0]", collection.GetItemId(0).GetString());
    EXPECT_STREQ("list[12]", collection.GetItemId(12).GetString());
    // A negative index gives empty brackets, the same id that the template item is built with in
    // the PreCompile test.
    EXPECT_STREQ("list[]", collection.GetItemId(-1).GetString());
    collection.SetItemName("row");
    // A null name is ignored, so the name set just before stays.
    collection.SetItemName(nullptr);
    EXPECT_STREQ("row", collection.GetItemName());
}

TEST(CSkinCollection, ACountSetBeforeTheFactoryIsBuiltInOneGoWhenTheFactoryArrives)
{
    Journal journal;
    CSkinCollection collection("list");
    CCollectionEvents events(collection, journal);
    // Without a factory the count alone changes, and its followers hear of it; the same count again is no change.
    collection.SetCount(2);
    collection.SetCount(2);
    EXPECT_EQ((Journal{"changing 2", "changed 2"}), journal);
    EXPECT_EQ(2, collection.GetCount());
    journal.clear();
    // The new factory holds no items while the count is already 2, so it is resized by 2 - 0 = 2
    // and the listeners are told again, although GetCount returns the same number as before.
    collection.SetItemFactory(new CJournalItemFactory(journal, ""));
    EXPECT_EQ((Journal{"changing 2", "begin 2", "build 0 item_id=list[0]", "build 1 item_id=list[1]", "end 2",
                       "changed 2"}),
              journal);
}

TEST(CSkinCollection, GrowingBuildsOnlyTheNewItemsAndShrinkingDisconnectsAllBeforeDestroyingAny)
{
    Journal journal;
    CSkinCollection collection("list");
    collection.SetItemFactory(new CJournalItemFactory(journal, ""));
    collection.SetCount(2);
    CCollectionEvents events(collection, journal);
    journal.clear();

    collection.SetCount(4);
    EXPECT_EQ((Journal{"changing 4", "begin 2", "build 2 item_id=list[2]", "build 3 item_id=list[3]", "end 2",
                       "changed 4"}),
              journal);
    journal.clear();

    // The delta is 1 - 4 = -3. The factory shortens its list in EndResize, so indices 1 to 3 stay
    // valid for both rounds, first the disconnections and then the destructions.
    collection.SetCount(1);
    EXPECT_EQ((Journal{"changing 1", "begin -3", "disconnect 1", "disconnect 2", "disconnect 3", "destroy 1",
                       "destroy 2", "destroy 3", "end -3", "changed 1"}),
              journal);
    journal.clear();

    // The count the factory already holds notifies nothing.
    collection.SetCount(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(1, collection.GetItemFactory()->GetCount());
}

TEST(CSkinCollection, EveryCountIsClampedToTheElementsRangeAndNeverBelowZero)
{
    struct SCase
    {
        int minimum;
        int maximum;
        int requested;
        int expected;
    };
    const int unbounded = std::numeric_limits<int>::max();
    const int cap = CSkinCollection::kMaxItemCount;
    // A damaged preset or host chunk may hold any count: none goes above the cap.
    const SCase cases[] = {
        {0, 4, 10, 4},          {0, unbounded, -3, 0}, {2, 6, 1, 2},        {2, 6, 5, 5},
        {-5, unbounded, -3, 0}, {-5, -2, 3, 0},        {3, 1, 2, 1},        {0, unbounded, unbounded, cap},
        {0, cap, cap + 1, cap}, {unbounded, unbounded, 0, cap},
    };
    // The less obvious rows: -5..-2 lies below zero, so a request of 3 ends at 0; in 3..1 the
    // maximum wins over the larger minimum, so 2 becomes 1; a minimum above the cap is lowered to
    // it, so even a request of 0 gives the cap.
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.minimum) + ".." + std::to_string(test.maximum) + " <- " +
                     std::to_string(test.requested));
        CSkinCollection collection("c");
        collection.SetCountRange(test.minimum, test.maximum);
        // No factory is set, so even the cap is just a stored number and no item is built.
        collection.SetCount(test.requested);
        EXPECT_EQ(test.expected, collection.GetCount());
        EXPECT_LE(collection.GetMaxCount(), cap);
    }
    CSkinCollection unset("c");
    EXPECT_EQ(0, unset.GetMinCount());
    EXPECT_EQ(cap, unset.GetMaxCount());
}

TEST(CSkinCollection, PreCompileBuildsOneTemplateItemUntilItIsRemoved)
{
    Journal journal;
    CSkinCollection collection("list");
    CCollectionEvents events(collection, journal);
    // Without a factory there is nothing to pre-compile.
    EXPECT_TRUE(collection.PreCompile());
    EXPECT_FALSE(collection.IsPreCompiled());
    collection.SetItemFactory(new CJournalItemFactory(journal, ""));
    EXPECT_TRUE(collection.PreCompile());
    EXPECT_TRUE(collection.PreCompile());
    EXPECT_EQ((Journal{"begin 1", "template 0 item_id=list[]", "end 1"}), journal);
    journal.clear();

    // A count stored while the template item exists waits for its removal.
    collection.SetCount(2);
    EXPECT_TRUE(journal.empty());
    collection.DisconnectTemplateItem();
    // Removal destroys the template item between begin -1 and end -1. Then the stored count is
    // carried out on the empty factory, 2 - 0 = 2, so the real items start at index 0.
    collection.RemoveTemplateItem();
    EXPECT_FALSE(collection.IsPreCompiled());
    EXPECT_EQ((Journal{"disconnect 0", "begin -1", "destroy 0", "end -1", "changing 2", "begin 2",
                       "build 0 item_id=list[0]", "build 1 item_id=list[1]", "end 2", "changed 2"}),
              journal);
    journal.clear();
    // Without a template item both steps do nothing.
    collection.DisconnectTemplateItem();
    collection.RemoveTemplateItem();
    EXPECT_TRUE(journal.empty());
}

TEST(CSkinCollection, DisconnectReachesEveryItemAndDestructionTearsThemDownBeforeTheFactoryGoes)
{
    Journal journal;
    int factoryDeleted = 0;
    {
        CSkinCollection collection("list");
        collection.SetItemFactory(new CJournalItemFactory(journal, "", &factoryDeleted));
        collection.SetCount(2);
        journal.clear();
        collection.Disconnect();
        EXPECT_EQ((Journal{"disconnect 0", "disconnect 1"}), journal);
        journal.clear();
    }
    // Disconnect removed nothing, so the destructor disconnects both items once more. The factory
    // itself writes end -2, so it was still alive when the items went.
    EXPECT_EQ((Journal{"begin -2", "disconnect 0", "disconnect 1", "destroy 0", "destroy 1", "end -2"}), journal);
    EXPECT_EQ(1, factoryDeleted);
}

TEST(CSkinCollection, ACountChangedByAListenerIsCarriedOutAfterTheRunningOne)
{
    Journal journal;
    CSkinCollection collection("list");
    collection.SetItemFactory(new CJournalItemFactory(journal, ""));
    bool once = true;
    ZolvaTest::TFunctionArgCommand<int> shrinkAgain([&](int) {
        if (once)
        {
            once = false;
            collection.SetCount(1);
        }
    });
    collection.GetCountChangingEvent().AddListener(&shrinkAgain);
    // The changing event precedes the builds, so the nested SetCount(1) arrives while the factory
    // is empty. It waits: three items are built, then 1 - 3 = -2 removes items 1 and 2.
    collection.SetCount(3);
    collection.GetCountChangingEvent().RemoveListener(&shrinkAgain);
    EXPECT_EQ(1, collection.GetCount());
    EXPECT_EQ(1, collection.GetItemFactory()->GetCount());
    EXPECT_EQ((Journal{"begin 3", "build 0 item_id=list[0]", "build 1 item_id=list[1]", "build 2 item_id=list[2]",
                       "end 3", "begin -2", "disconnect 1", "disconnect 2", "destroy 1", "destroy 2", "end -2"}),
              journal);
}
