/*
 * Checks lists that join two sources end to end: an index below the first source's count goes to
 * the first, and a higher one goes to the second, less that count. The sources stay outside the
 * joined list, so resizing one or swapping the two changes what an index means at once.
 */
#include "Zolva/Core/Containers/TConstValueVectorMux.h"
#include "Zolva/Core/Containers/TConstVectorMux.h"
#include "Zolva/Core/Containers/TVectorMux.h"
#include "Zolva/Core/Containers/ValueVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Core/Flags/CDirty.h"

#include <gtest/gtest.h>

using namespace Zolva::Core;
using namespace Zolva::Containers;

namespace {

typedef Zolva::CoreUtilities::TDynamicCollection<CDirty, IDirty> Flags;

// Two flag lists of 2 and 3 elements; element k of the whole sequence is marked by its dirty state pattern.
struct TwoLists
{
    Flags first{2};
    Flags second{3};
};

} // namespace

TEST(TVectorMux, CountIsSumAndIndexesContinueIntoSecondSource)
{
    TwoLists lists;
    lists.second.GetItem(0).SetDirty();
    TConstVectorMux<IDirty> mux(&lists.first, &lists.second);
    const IConstVector<IDirty>& list = mux;
    EXPECT_EQ(5, list.GetCount());
    // The first source covers indexes 0 and 1, so index 2 is element 0 of the second and index 4
    // is its element 2.
    EXPECT_EQ(&lists.second.GetItem(0), &list.GetItem(2));
    EXPECT_EQ(&lists.first.GetItem(1), &list.GetItem(1));
    EXPECT_EQ(&lists.second.GetItem(2), &list.GetItem(4));

    // Now the list of 3 comes first, and index 3 becomes 3 - 3 = 0 in the list of 2.
    mux.Swap();
    EXPECT_EQ(5, list.GetCount());
    EXPECT_EQ(&lists.second.GetItem(0), &list.GetItem(0));
    EXPECT_EQ(&lists.first.GetItem(0), &list.GetItem(3));
}

TEST(TVectorMux, FirstSourceCountIsAskedOnEveryAccess)
{
    TwoLists lists;
    TConstVectorMux<IDirty> mux(&lists.first, &lists.second);
    // Growing the first source from 2 to 4 moves the start of the second from index 2 to index 4.
    // A count remembered from construction would map index 4 to element 2 instead of 0.
    lists.first.GetVector().Resize(4, true);
    EXPECT_EQ(7, mux.GetCount());
    EXPECT_EQ(&lists.second.GetItem(0), &mux.GetItem(4));
    lists.first.GetVector().Resize(0, true);
    EXPECT_EQ(&lists.second.GetItem(1), &mux.GetItem(1));

    TConstVectorMux<IDirty> empty;
    EXPECT_EQ(0, empty.GetCount());
}

TEST(TVectorMux, WritableSideFollowsSwap)
{
    TwoLists lists;
    TVectorMux<IDirty> mux(&lists.first, &lists.second);
    IVector<IDirty>& list = mux;
    // Index 3 is element 3 - 2 = 1 of the second source; after the swap below, the same index is
    // element 0 of the first.
    list.GetItem(3).SetDirty();
    EXPECT_TRUE(lists.second.GetItem(1).IsDirty());
    mux.Swap();
    list.GetItem(3).SetDirty();
    EXPECT_TRUE(lists.first.GetItem(0).IsDirty());
    const IVector<IDirty>& constList = mux;
    EXPECT_EQ(&lists.first.GetItem(0), &constList.GetItem(3));
    EXPECT_EQ(&list.GetItem(1), &constList.GetItem(1));
}

TEST(TConstValueVectorMux, ReadsValuesAcrossBothSources)
{
    ValueVector<const char*, CCharString> first(2);
    ValueVector<const char*, CCharString> second(1);
    first.SetValue(0, "a");
    first.SetValue(1, "b");
    second.SetValue(0, "c");
    TConstValueVectorMux<const char*> mux(&first, &second);
    ASSERT_EQ(3, mux.GetCount());
    EXPECT_STREQ("a", mux.GetValue(0));
    EXPECT_STREQ("b", mux.GetValue(1));
    EXPECT_STREQ("c", mux.GetValue(2));
    // A null source counts as empty, so the second source starts at index 0.
    TConstValueVectorMux<const char*> secondOnly(nullptr, &second);
    EXPECT_EQ(1, secondOnly.GetCount());
    EXPECT_STREQ("c", secondOnly.GetValue(0));
}
