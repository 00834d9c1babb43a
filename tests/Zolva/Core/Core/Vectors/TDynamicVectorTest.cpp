/*
 * Checks two growable arrays that differ in what survives when their storage is replaced:
 * TNCDynamicVector starts again with default elements, while TDynamicVector carries over the
 * elements common to the old and new count. As long as the storage stays, slots beyond the count
 * keep their values and show them again when the count grows. The shrink flag decides whether a
 * smaller count may replace the storage. Further tests cover copying, assignment, reserving, and
 * handing the raw storage out and back.
 */
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Vectors/TMemoryCopier.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace Zolva::Core;

namespace {

// Counts live objects so tests can see that every constructed element is destroyed exactly once.
struct Tracked
{
    static int s_Alive;
    int m_Value = 0;
    Tracked() { ++s_Alive; }
    Tracked(const Tracked& o) : m_Value(o.m_Value) { ++s_Alive; }
    Tracked& operator=(const Tracked& o)
    {
        m_Value = o.m_Value;
        return *this;
    }
    ~Tracked() { --s_Alive; }
};
int Tracked::s_Alive = 0;

// Element i becomes base + i, up to the current count and not the capacity.
template <class V>
void Fill(V& v, int base)
{
    for (int i = 0; i < v.GetCount(); ++i)
        v[i] = base + i;
}

} // namespace

TEST(TNCDynamicVector, ConstructsCountDefaultElements)
{
    TNCDynamicVector<int> v(3);
    EXPECT_EQ(3, v.GetCount());
    EXPECT_EQ(3, v.GetCapacity());
    TNCDynamicVector<int> empty;
    EXPECT_EQ(0, empty.GetCapacity());
    EXPECT_EQ(nullptr, empty.GetData());
}

TEST(TNCDynamicVector, ReplacedStorageHoldsOnlyDefaultElements)
{
    TNCDynamicVector<std::string> v(3);
    v[0] = "a";
    v[1] = "b";
    v[2] = "c";
    v.Resize(5); // grows past the capacity: nothing survives
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ("", v[i]) << i;
    v[0] = "x";
    v.Resize(2, true); // shrinks with shrink: nothing survives
    EXPECT_EQ(2, v.GetCapacity());
    EXPECT_EQ("", v[0]);
}

TEST(TNCDynamicVector, ResizeWithinCapacityKeepsElements)
{
    TNCDynamicVector<int> v(5);
    Fill(v, 10);
    v.Resize(4, true); // 4 is not below 5 - 1: storage stays
    EXPECT_EQ(5, v.GetCapacity());
    EXPECT_EQ(13, v[3]);
    // The storage was kept, so slot 4 still holds 10 + 4.
    v.Resize(5);
    EXPECT_EQ(14, v[4]);
}

TEST(TNCDynamicVector, DestroysEveryCapacitySlot)
{
    // The counter is shared by the whole program, so the test sets its own starting point.
    Tracked::s_Alive = 0;
    {
        TNCDynamicVector<Tracked> v(4);
        v.Resize(2, false);
        EXPECT_EQ(4, Tracked::s_Alive); // slots beyond the count stay alive
        // Nine does not fit in four slots: the four old elements are destroyed and nine new ones
        // built.
        v.Resize(9);
        EXPECT_EQ(9, Tracked::s_Alive);
    }
    EXPECT_EQ(0, Tracked::s_Alive);
}

TEST(TDynamicVector, ReexposedElementsKeepValuesOnlyWithoutShrink)
{
    TDynamicVector<int> keep(6);
    Fill(keep, 1);
    // The six slots stay, so 3 to 6 are hidden behind the count and return with the next Resize.
    keep.Resize(2, false);
    keep.Resize(6, false);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(1 + i, keep[i]) << i;

    TDynamicVector<int> shrunk(6);
    Fill(shrunk, 1);
    // 2 is below 6 - 1, so the storage is cut to two slots and the values 3 to 6 are lost; growing
    // again fills those places with 0.
    shrunk.Resize(2, true);
    EXPECT_EQ(2, shrunk.GetCapacity());
    shrunk.Resize(6, true);
    EXPECT_EQ(1, shrunk[0]);
    EXPECT_EQ(2, shrunk[1]);
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(0, shrunk[i]) << i;
}

TEST(TDynamicVector, GrowingKeepsCommonPrefixWithEitherCopier)
{
    TDynamicVector<double, CStepGrowthStrategy, TMemoryCopier> raw(3);
    // std::string is not trivially copyable, so it uses the default copier, while the doubles can
    // go through the memory copier.
    TDynamicVector<std::string> objects(3);
    for (int i = 0; i < 3; ++i)
    {
        raw[i] = i + 0.5;
        objects[i] = std::string(1, char('a' + i));
    }
    raw.Resize(7);
    objects.Resize(7);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(i + 0.5, raw[i]);
        EXPECT_EQ(std::string(1, char('a' + i)), objects[i]);
    }
    EXPECT_EQ("", objects[6]);
}

TEST(TDynamicVector, ConstructFromArrayAndCopy)
{
    const int items[] = {4, 5, 6};
    TDynamicVector<int> v(3, items);
    EXPECT_EQ(6, v[2]);
    TDynamicVector<int> copy(v);
    EXPECT_EQ(3, copy.GetCount());
    EXPECT_TRUE(copy == v);
    // The copy has its own storage, so this write leaves the original at 4 and makes the two
    // unequal.
    copy[0] = 9;
    EXPECT_EQ(4, v[0]);
    EXPECT_TRUE(copy != v);
}

TEST(TDynamicVector, AssignmentReplacesStorageAndEmptyFreesIt)
{
    TDynamicVector<std::string> big(8);
    TDynamicVector<std::string> small(2);
    small[0] = "x";
    small[1] = "y";
    // Plain assignment does not keep the larger storage: the capacity falls from 8 to 2 along with
    // the count.
    big = small;
    EXPECT_EQ(2, big.GetCount());
    EXPECT_EQ(2, big.GetCapacity());
    EXPECT_EQ("y", big[1]);

    TDynamicVector<std::string> empty;
    big = empty;
    EXPECT_EQ(0, big.GetCount());
    EXPECT_EQ(0, big.GetCapacity());
    EXPECT_EQ(nullptr, big.GetData());

    big = std::as_const(big); // self-assignment is harmless
    // Freeing the old storage before copying from it would lose the texts here.
    small = std::as_const(small);
    EXPECT_EQ("x", small[0]);
}

TEST(TDynamicVector, ReserveKeepsTheElementsAndAssignWithoutShrinkKeepsTheStorage)
{
    TDynamicVector<std::string> v(2);
    v[0] = "a";
    v[1] = "b";
    v.Reserve(1); // smaller than the capacity: nothing changes
    EXPECT_EQ(2, v.GetCapacity());
    // Reserve raises the capacity to 6 but leaves the count at 2, so the new slots are not yet
    // part of the vector.
    v.Reserve(6);
    EXPECT_EQ(2, v.GetCount());
    EXPECT_EQ(6, v.GetCapacity());
    EXPECT_EQ("a", v[0]);
    EXPECT_EQ("b", v[1]);

    // Assignments up to the capacity copy into the same storage, larger or smaller than the count.
    const std::string* storage = v.GetData();
    TDynamicVector<std::string> five(5);
    for (int i = 0; i < 5; ++i)
        five[i] = std::string(1, char('p' + i));
    TDynamicVector<std::string> one(1);
    one[0] = "z";
    for (const TDynamicVector<std::string>* source : {&five, &one})
    {
        // The count goes from 2 to 5 and then to 1 in the same six slots. Equality holds although
        // the capacities differ, so it does not look at them.
        v.Assign(*source, false);
        EXPECT_EQ(storage, v.GetData());
        EXPECT_EQ(6, v.GetCapacity());
        EXPECT_TRUE(v == *source);
    }

    // Beyond the capacity the storage is replaced; with shrink it takes the other's count.
    TDynamicVector<std::string> eight(8);
    // Eight elements do not fit in six slots, so the storage is replaced even though shrinking is
    // off.
    v.Assign(eight, false);
    EXPECT_EQ(8, v.GetCapacity());
    EXPECT_TRUE(v == eight);
    v.Assign(one, true);
    EXPECT_EQ(1, v.GetCapacity());
    EXPECT_TRUE(v == one);
    v.Assign(v, false); // self-assignment is harmless
    EXPECT_EQ("z", v[0]);
}

TEST(TDynamicVector, AddAppendsAndReleaseHandsOutStorage)
{
    TDynamicVector<int> v;
    for (int i = 0; i < 5; ++i)
        v.Add(i * i);
    EXPECT_EQ(5, v.GetCount());
    EXPECT_EQ(16, v[4]);
    // The count has to be saved first, because ReleaseStorage leaves the vector empty.
    const int count = v.GetCount();
    // From here until AdoptStorage the caller owns the array, and the elements in it stay as they
    // were: slot 3 still holds 3 * 3.
    int* storage = v.ReleaseStorage();
    EXPECT_EQ(0, v.GetCount());
    EXPECT_EQ(9, storage[3]);
    // The vector owns the array again and will free it. It cannot find out the size from the
    // pointer, so count and capacity are both passed in.
    v.AdoptStorage(storage, count, count);
    EXPECT_EQ(16, v[4]);
}
