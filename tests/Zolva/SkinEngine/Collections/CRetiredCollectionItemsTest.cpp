// Retired collection items: deleted by one command posted to the model's thread invoker, or with their owner.

#include "Zolva/SkinEngine/Collections/CRetiredCollectionItems.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/SkinEngine/Collections/CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Zolva::AppEngine::CRetiredCollectionItems;
using ZolvaTest::Threading::CHoldingInvoker;

using CollectionTest::CJournalItem;

TEST(CRetiredCollectionItems, RetiredItemsGoWhenThePostedCommandRuns_InRetirementOrder_WithOnePost)
{
    CHoldingInvoker invoker;
    std::vector<std::string> journal;
    CRetiredCollectionItems retired(&invoker);
    retired.Retire(new CJournalItem(journal, "a"));
    retired.Retire(new CJournalItem(journal, "b"));
    retired.Retire(nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(2, retired.GetRetiredCount());
    EXPECT_EQ(1, invoker.PostedCount());

    invoker.RunPosted();
    EXPECT_EQ((std::vector<std::string>{"destroy a", "destroy b"}), journal);
    EXPECT_EQ(0, retired.GetRetiredCount());

    // A later retirement posts again.
    retired.Retire(new CJournalItem(journal, "c"));
    EXPECT_EQ(1, invoker.PostedCount());
    invoker.RunPosted();
    EXPECT_EQ((std::vector<std::string>{"destroy a", "destroy b", "destroy c"}), journal);
}

TEST(CRetiredCollectionItems, WithoutAnInvokerOrARunOfItsCommand_TheOwnerDeletesThem)
{
    std::vector<std::string> journal;
    {
        CRetiredCollectionItems retired(nullptr);
        retired.Retire(new CJournalItem(journal, "a"));
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ((std::vector<std::string>{"destroy a"}), journal);

    // The owner goes first; the command that runs afterwards finds nothing (the sanitizer build reports a
    // double deletion or a read of the freed list).
    CHoldingInvoker invoker;
    {
        CRetiredCollectionItems retired(&invoker);
        retired.Retire(new CJournalItem(journal, "b"));
    }
    EXPECT_EQ((std::vector<std::string>{"destroy a", "destroy b"}), journal);
    invoker.RunPosted();
    EXPECT_EQ((std::vector<std::string>{"destroy a", "destroy b"}), journal);

    // A command dropped unrun lets the next retirement post again; DeleteRetired deletes at once.
    CRetiredCollectionItems retired(&invoker);
    retired.Retire(new CJournalItem(journal, "c"));
    invoker.DropPosted();
    retired.Retire(new CJournalItem(journal, "d"));
    EXPECT_EQ(1, invoker.PostedCount());
    retired.DeleteRetired();
    EXPECT_EQ((std::vector<std::string>{"destroy a", "destroy b", "destroy c", "destroy d"}), journal);
}
