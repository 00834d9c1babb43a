/*
 * Checks windows that present part of an indexed source as a list of their own. Index i of a
 * window reads source element offset + i, and without a fixed count the window reaches to the end
 * of the source. Converters let the source hold pointers or ownership holders while the window
 * hands out references, and a window can itself be the source of another one.
 */
#include "Zolva/Core/Containers/TConstValueVectorAdapter.h"
#include "Zolva/Core/Containers/TConstVectorAdapter.h"
#include "Zolva/Core/Containers/TVectorAdapter.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Core/Vectors/Array.h"
#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Core/Ownership/TOwnershipToRefConverter.h"
#include "Zolva/Core/Core/Ownership/TPointerToRefConverter.h"

#include <gtest/gtest.h>

using namespace Zolva::Core;
using namespace Zolva::Containers;

namespace {

typedef Zolva::CoreUtilities::TDynamicCollection<CDirty, IDirty> Flags;

} // namespace

TEST(TVectorAdapter, WindowMapsIndexesFromOffset)
{
    Flags source(10);
    // Offset 2 and count 3: window indexes 0 to 2 stand for source elements 2 to 4.
    TVectorAdapter<IDirty, IDirty> window(&source, 2, 3);
    IVector<IDirty>& list = window;
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ(&source.GetItem(2), &list.GetItem(0));
    list.GetItem(2).SetDirty();
    EXPECT_TRUE(source.GetItem(4).IsDirty());
    const IConstVector<IDirty>& constList = window;
    EXPECT_EQ(&source.GetItem(4), &constList.GetItem(2));

    TConstVectorAdapter<IDirty, IDirty> constWindow(&source, 9, 1);
    EXPECT_EQ(1, constWindow.GetCount());
    EXPECT_EQ(&source.GetItem(9), &constWindow.GetItem(0));
}

TEST(TVectorAdapter, CountMinusOneFollowsSourceLessOffset)
{
    Flags source(10);
    struct Case
    {
        int sourceCount, offset, expected;
    } cases[] = {{10, 0, 10}, {10, 4, 6}, {3, 4, 0}, {4, 4, 0}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        source.GetVector().Resize(c.sourceCount, true);
        TConstVectorAdapter<IDirty, IDirty> window(&source, c.offset);
        EXPECT_EQ(c.expected, window.GetCount()) << c.sourceCount << " from " << c.offset;
        // An empty window has no last element to compare; its index would be -1.
        if (c.expected > 0)
        {
            EXPECT_EQ(&source.GetItem(c.sourceCount - 1), &window.GetItem(c.expected - 1));
        }
    }

    TVectorAdapter<IDirty, IDirty> empty;
    EXPECT_EQ(0, empty.GetCount());
    TConstValueVectorAdapter<double> emptyValues;
    EXPECT_EQ(0, emptyValues.GetCount());
    // With no source to follow, a count of -1 still yields an empty window.
    TConstVectorAdapter<IDirty, IDirty> noSource(nullptr, 0, -1);
    EXPECT_EQ(0, noSource.GetCount());
}

TEST(TVectorAdapter, ConvertersOverArraysAndVectors)
{
    CDirty a, b, c;
    TDynamicVector<CDirty*> pointers(3);
    pointers[0] = &a;
    pointers[1] = &b;
    pointers[2] = &c;
    // Offset 1 skips a, so index 0 is b and index 1 is c.
    TVectorAdapter<CDirty*, IDirty, TDynamicVector<CDirty*>, TPointerToRefConverter> byPointer(&pointers, 1);
    ASSERT_EQ(2, byPointer.GetCount());
    byPointer.GetItem(1).SetDirty();
    EXPECT_TRUE(c.IsDirty());
    EXPECT_EQ(static_cast<const IDirty*>(&b), &static_cast<const IConstVector<IDirty>&>(byPointer).GetItem(0));

    TNCDynamicVector<TOwnership<CDirty>> holders(2);
    holders[0].Set(new CDirty, true);
    // The flag is false because a lives on the stack and must not be deleted by its holder.
    holders[1].Set(&a, false);
    TConstVectorAdapter<TOwnership<CDirty>, IDirty, TNCDynamicVector<TOwnership<CDirty>>, TOwnershipToRefConverter>
        byHolder(&holders);
    ASSERT_EQ(2, byHolder.GetCount());
    EXPECT_EQ(static_cast<const IDirty*>(&a), &byHolder.GetItem(1));
    EXPECT_EQ(static_cast<const IDirty*>(holders[0].Get()), &byHolder.GetItem(0));

    Array<double> values(5);
    for (int i = 0; i < 5; ++i)
        values[i] = 0.5 * i;
    TConstValueVectorAdapter<double, Array<double>> valueWindow(&values, 1, 3);
    ASSERT_EQ(3, valueWindow.GetCount());
    EXPECT_EQ(0.5, valueWindow.GetValue(0));
    EXPECT_EQ(1.5, valueWindow.GetValue(2));

    // A window onto another value list, through the interface.
    TConstValueVectorAdapter<double, IConstValueVector<double>> nested(&valueWindow, 2);
    // Offsets add up: nested index 0 is valueWindow index 2, which is values[3], or 1.5. Of the 3
    // elements in valueWindow, offset 2 leaves one.
    ASSERT_EQ(1, nested.GetCount());
    EXPECT_EQ(1.5, nested.GetValue(0));
}
