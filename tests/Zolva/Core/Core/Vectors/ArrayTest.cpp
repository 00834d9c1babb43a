/*
 * Checks an array whose capacity is exactly the largest count it has had, since Resize to a
 * smaller count leaves the storage in place. The flag given at construction decides what happens
 * to slots beyond the count: with true they are destroyed and later built afresh, with false they
 * stay alive and show their old values again. Tracked makes this visible by counting live objects.
 */
#include "Zolva/Core/Core/Vectors/Array.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Core;

namespace {

struct Tracked
{
    static int s_Alive;
    int m_Value;
    Tracked() : m_Value(0) { ++s_Alive; }
    Tracked(const Tracked& o) : m_Value(o.m_Value) { ++s_Alive; }
    explicit Tracked(int v) : m_Value(v) { ++s_Alive; }
    // Assignment changes no lifetime, so it leaves the count alone.
    Tracked& operator=(const Tracked& o)
    {
        m_Value = o.m_Value;
        return *this;
    }
    ~Tracked() { --s_Alive; }
};
int Tracked::s_Alive = 0;

} // namespace

TEST(Array, CapacityIsExactlyTheLargestCount)
{
    Array<int> a;
    EXPECT_EQ(0, a.GetCapacity());
    EXPECT_EQ(nullptr, a.GetData());
    for (int n = 1; n <= 5; ++n)
    {
        a.Resize(n);
        EXPECT_EQ(n, a.GetCapacity());
    }
    a.Resize(2);
    EXPECT_EQ(5, a.GetCapacity());
    Array<double> b(3);
    EXPECT_EQ(3, b.GetCount());
    EXPECT_EQ(0.0, b[2]);
}

TEST(Array, ShrinkAndGrowDependsOnKeepFlag)
{
    Array<int> keep(3, true);
    Array<int> all(3, false);
    for (int i = 0; i < 3; ++i)
        keep[i] = all[i] = 7 + i;
    // Both arrays hold 7, 8, 9 and go from 3 to 1 and back. With the flag, slots 1 and 2 come back
    // as 0; without it the 8 and 9 reappear.
    keep.Resize(1);
    all.Resize(1);
    keep.Resize(3);
    all.Resize(3);
    EXPECT_EQ(7, keep[0]);
    EXPECT_EQ(0, keep[1]);
    EXPECT_EQ(0, keep[2]);
    EXPECT_EQ(8, all[1]);
    EXPECT_EQ(9, all[2]);
}

TEST(Array, GrowingPastCapacityWithoutKeepFlagKeepsAllOldSlots)
{
    Array<int> a(4, false);
    for (int i = 0; i < 4; ++i)
        a[i] = i + 1;
    // The count is 2 when the storage is replaced, yet all four old slots are carried over, and
    // only slots 4 and 5 start at 0.
    a.Resize(2);
    a.Resize(6);
    EXPECT_EQ(6, a.GetCapacity());
    const int expected[] = {1, 2, 3, 4, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], a[i]) << i;
}

TEST(Array, FillReachesEveryElementBetweenOldAndNewCount)
{
    for (bool keep : {true, false})
    {
        // within the capacity
        Array<int> a(4, keep);
        // Shrinking first leaves slots 1 to 3 behind the count, where old values could hide; the
        // fill must overwrite them with either flag.
        a.Resize(1);
        a.Resize(4, 9);
        EXPECT_EQ(0, a[0]);
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(9, a[i]) << keep << " " << i;
        // past the capacity
        Array<int> b(4, keep);
        b.Resize(2);
        // Slots 2 and 3 lie in the old storage and 4 to 6 in the new one; all five must take the
        // fill value.
        b.Resize(7, 5);
        for (int i = 2; i < 7; ++i)
            EXPECT_EQ(5, b[i]) << keep << " " << i;
    }
}

TEST(Array, ResizeToCurrentCountDoesNothing)
{
    Array<std::string> a(3);
    a.Resize(1);
    a[0] = "kept";
    a.Resize(1);
    // With an equal count the fill value is not used.
    a.Resize(1, std::string("fill"));
    EXPECT_EQ("kept", a[0]);
    EXPECT_EQ(3, a.GetCapacity());
}

TEST(Array, LiveElementsAreDestroyedExactlyOnce)
{
    Tracked::s_Alive = 0;
    {
        Array<Tracked> keep(3, true);
        EXPECT_EQ(3, Tracked::s_Alive);
        keep.Resize(1);
        EXPECT_EQ(1, Tracked::s_Alive);
        // One element stays and four are copied from the temporary, which is gone again by the
        // next line: 1 + 4 = 5.
        keep.Resize(5, Tracked(4));
        EXPECT_EQ(5, Tracked::s_Alive);
        EXPECT_EQ(4, keep[4].m_Value);
        Array<Tracked> all(3, false);
        all.Resize(1);
        // The five of keep and all three slots of the other array, whose Resize(1) destroyed
        // nothing.
        EXPECT_EQ(8, Tracked::s_Alive);
        Array<Tracked> copy(keep);
        EXPECT_EQ(13, Tracked::s_Alive);
        // The copy gives up its five elements and takes three, so 13 - 5 + 3 = 11.
        copy = all;
        EXPECT_EQ(11, Tracked::s_Alive);
    }
    EXPECT_EQ(0, Tracked::s_Alive);
}

TEST(Array, AddressFieldsFollowTheArray)
{
    Array<int> a;
    // These are addresses of fields inside the array object, so they stay good when the storage is
    // replaced; the data pointer has to be read again through its address.
    const int* count = a.GetCountAddress();
    int* const* data = a.GetDataAddress();
    a.Resize(3, 2);
    EXPECT_EQ(3, *count);
    EXPECT_EQ(2, (*data)[2]);
    Array<int> copy(a);
    EXPECT_NE(count, copy.GetCountAddress());
    EXPECT_EQ(3, *copy.GetCountAddress());
}
