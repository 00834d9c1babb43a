/*
 * Checks that the pointer class adds a reference for the item it takes and gives one back for the
 * item it drops, across construction, copying, assignment and destruction. The raw item pointers
 * keep references of their own, so the counts stay readable after the smart pointers are gone and
 * the test has to release those itself.
 */
#include "Zolva/Core/Core/Ownership/RefCountItem.h"
#include "Zolva/Core/Core/Ownership/RefCountItemPtr.h"

#include <gtest/gtest.h>

using namespace Zolva::Core;

namespace {

typedef RefCountItem<const char*, CCharString> TextItem;

} // namespace

TEST(RefCountItemPtr, CopyAssignAndDestroyBalanceReferences)
{
    IRefCountItem<const char*>* item = new TextItem("a");
    IRefCountItem<const char*>* other = new TextItem("b");
    other->AddRef(); // keep b observable after the pointers drop it
    {
        RefCountItemPtr<const char*> p(item);
        EXPECT_EQ(2, item->GetRefCount());
        RefCountItemPtr<const char*> q(p);
        EXPECT_EQ(3, item->GetRefCount());
        // Here q moves from one item to the other: the first drops from 3 to 2 and the second
        // rises from 2 to 3.
        q = other;
        EXPECT_EQ(2, item->GetRefCount());
        EXPECT_EQ(3, other->GetRefCount());
        EXPECT_STREQ("b", q->Get());
        q = p;
        EXPECT_EQ(3, item->GetRefCount());
        EXPECT_EQ(2, other->GetRefCount());
        RefCountItemPtr<const char*> empty;
        EXPECT_FALSE(empty);
        q = empty;
        EXPECT_EQ(2, item->GetRefCount());
    }
    EXPECT_EQ(1, item->GetRefCount());
    EXPECT_EQ(2, other->GetRefCount());
    item->Release();
    other->Release();
    other->Release();
}

TEST(RefCountItemPtr, SelfAssignmentKeepsTheItemAlive)
{
    RefCountItemPtr<const char*> p;
    {
        IRefCountItem<const char*>* item = new TextItem("self");
        p = item;
        item->Release(); // only p holds it now
    }
    EXPECT_EQ(1, p->GetRefCount());
    RefCountItemPtr<const char*>& alias = p;
    p = alias;
    // With a count of 1, releasing the old item before adding the reference for the new one would
    // delete the very item being assigned.
    p = p.Get();
    EXPECT_EQ(1, p->GetRefCount());
    EXPECT_STREQ("self", p->Get());
}
