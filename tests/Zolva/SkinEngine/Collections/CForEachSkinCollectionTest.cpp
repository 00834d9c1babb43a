/*
 * Checks a FOREACH collection, whose count is that of its smallest source and whose items name the
 * source items at the same index. The factories, items and listeners of a test write into one
 * shared journal, so the order of work across collections can be compared as a single list. A
 * count change in a source reaches the FOREACH twice: before the change it disconnects the items
 * about to go, and after it the FOREACH builds or destroys its own items.
 */
#include "Zolva/SkinEngine/Collections/CForEachSkinCollection.h"

#include "Zolva/SkinEngine/Collections/CSkinCollection.h"
#include "Zolva/SkinEngine/Collections/CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace CollectionTest;
using Zolva::AppEngine::CForEachSkinCollection;
using Zolva::AppEngine::CSkinCollection;

namespace {

// Two sources, a with 3 items and b with 5, and a FOREACH "rows" over them, each with a journal factory.
struct SForEachOverTwoSources
{
    SForEachOverTwoSources() : a("a"), b("b"), rows("rows")
    {
        a.SetItemFactory(new CJournalItemFactory(journal, "a"));
        b.SetItemFactory(new CJournalItemFactory(journal, "b"));
        rows.SetItemFactory(rowsFactory = new CJournalItemFactory(journal, "rows"));
        // As in a model: the sources are connected before their counts are set.
        rows.ConnectCollection("a", a);
        rows.ConnectCollection("b", b);
        // With b still at 0 this leaves the rows empty; the next call brings them to min(3, 5) =
        // 3. The journal is then cleared so that tests see their own events alone.
        a.SetCount(3);
        b.SetCount(5);
        journal.clear();
    }

    // The journal comes first so that it outlives the collections, whose items write to it when
    // destroyed. The FOREACH is declared after its sources and so goes before them.
    Journal journal;
    CSkinCollection a;
    CSkinCollection b;
    CForEachSkinCollection rows;
    CJournalItemFactory* rowsFactory = nullptr;
};

} // namespace

TEST(CForEachSkinCollection, WithoutSourcesItHasNoItems)
{
    Journal journal;
    CForEachSkinCollection rows("rows");
    rows.SetItemFactory(new CJournalItemFactory(journal, ""));
    EXPECT_EQ(0, rows.GetCount());
    EXPECT_TRUE(journal.empty());
}

TEST(CForEachSkinCollection, FollowsTheSmallestSourceAndNamesEachSourcesItem)
{
    SForEachOverTwoSources test;
    EXPECT_EQ(3, test.rows.GetCount());
    EXPECT_EQ(3, test.rowsFactory->GetCount());
    EXPECT_EQ((std::map<std::string, std::string>{{"a_item_id", "a[2]"}, {"b_item_id", "b[2]"},
                                                   {"item_id", "rows[2]"}}),
              test.rowsFactory->AttributesOf(2));
    // The first source grows to 4: only the new item is built.
    test.a.SetCount(4);
    // The smallest count is now min(4, 5) = 4, so one row is added. The source finishes its own
    // item before the FOREACH begins, so a[3] exists when the row naming it is built.
    EXPECT_EQ((Journal{"abegin 1", "abuild 3 item_id=a[3]", "aend 1", "rowsbegin 1",
                       "rowsbuild 3 a_item_id=a[3] b_item_id=b[3] item_id=rows[3]", "rowsend 1"}),
              test.journal);
}

TEST(CForEachSkinCollection, ASourceShrinkingDisconnectsTheItemsThatGoFirstAndDestroysThemAfterItsNotification)
{
    SForEachOverTwoSources test;
    CCollectionEvents bEvents(test.b, test.journal, "b:");
    // The count becomes min(3, 2) = 2, so row 2 has to go. It lets go of b[2] before b touches its
    // items, and is destroyed after b has finished. It is disconnected again on removal, so items
    // must accept a repeated Disconnect.
    test.b.SetCount(2);
    // The FOREACH listened first.
    EXPECT_EQ((Journal{"disconnect rows2", "b:changing 2", "bbegin -3", "disconnect b2", "disconnect b3",
                       "disconnect b4", "destroy b2", "destroy b3", "destroy b4", "bend -3", "rowsbegin -1",
                       "disconnect rows2", "destroy rows2", "rowsend -1", "b:changed 2"}),
              test.journal);
    EXPECT_EQ(2, test.rows.GetCount());
}

TEST(CForEachSkinCollection, TheTemplateItemNamesEverySourcesTemplateItemAndPreCompilesTheSourcesFirst)
{
    Journal journal;
    CSkinCollection c("c");
    CForEachSkinCollection over("over");
    c.SetItemFactory(new CJournalItemFactory(journal, "c"));
    over.SetItemFactory(new CJournalItemFactory(journal, "over"));
    // The item name replaces "item_id" in the attributes this FOREACH hands out, giving "row" and
    // "c_row", while the source keeps its own "item_id". A template item has no index, hence the
    // empty brackets.
    over.SetItemName("row");
    over.ConnectCollection("c", c);
    EXPECT_TRUE(over.PreCompile());
    EXPECT_EQ((Journal{"cbegin 1", "ctemplate 0 item_id=c[]", "cend 1", "overbegin 1",
                       "overtemplate 0 c_row=c[] row=over[]", "overend 1"}),
              journal);
}

TEST(CForEachSkinCollection, ASourceGivenAsItselfIsIgnoredAndDisconnectLeavesEverySource)
{
    SForEachOverTwoSources test;
    // A collection that followed itself would have a count depending on its own, so the source
    // count stays at 2.
    test.rows.ConnectCollection("rows", test.rows);
    EXPECT_EQ(2, test.rows.GetSourceCount());
    test.rows.Disconnect();
    EXPECT_EQ(0, test.rows.GetSourceCount());
    EXPECT_EQ((Journal{"disconnect rows0", "disconnect rows1", "disconnect rows2"}), test.journal);
    test.journal.clear();
    // The sources no longer reach it.
    test.a.SetCount(0);
    EXPECT_EQ((Journal{"abegin -3", "disconnect a0", "disconnect a1", "disconnect a2", "destroy a0", "destroy a1",
                       "destroy a2", "aend -3"}),
              test.journal);
    // Disconnect cuts the items off but destroys none, and later source changes no longer arrive,
    // so the three rows remain.
    EXPECT_EQ(3, test.rows.GetCount());
}

TEST(CForEachSkinCollection, ASourceDestroyedFirstIsLetGoOfAndCountsAsEmpty)
{
    Journal journal;
    std::unique_ptr<CSkinCollection> inner(new CSkinCollection("inner"));
    inner->SetItemFactory(new CJournalItemFactory(journal, "inner"));
    inner->SetCount(2);
    CForEachSkinCollection rows("rows");
    rows.SetItemFactory(new CJournalItemFactory(journal, "rows"));
    // Unlike in the fixture, the source already has its items here, and connecting builds the two
    // rows at once.
    rows.ConnectCollection("inner", *inner);
    EXPECT_EQ(2, rows.GetCount());
    journal.clear();
    // The dying source still announces its removal, so the rows disconnect before the inner items
    // go and are destroyed afterwards.
    inner.reset();
    EXPECT_EQ(0, rows.GetCount());
    EXPECT_EQ((Journal{"disconnect rows0", "disconnect rows1", "innerbegin -2", "disconnect inner0",
                       "disconnect inner1", "destroy inner0", "destroy inner1", "innerend -2", "rowsbegin -2",
                       "disconnect rows0", "disconnect rows1", "destroy rows0", "destroy rows1", "rowsend -2"}),
              journal);
    // The FOREACH goes later without reaching the source.
}
