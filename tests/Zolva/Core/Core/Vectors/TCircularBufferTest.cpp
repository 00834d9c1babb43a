/*
 * Checks a ring whose size is a power of two, so that its mask, size - 1, can wrap a position with
 * a single AND. SetSize rounds the request up, and a refused request changes nothing. An accepted
 * size brings the position within the new mask, and copies have slots of their own.
 */
#include "Zolva/Core/Core/Vectors/TCircularBuffer.h"

#include <gtest/gtest.h>

using Zolva::Core::TCircularBuffer;

namespace {

// Sizes the ring to four slots holding 1, 2, 3 and 4; false when sizing failed.
bool FillCounting(TCircularBuffer<float>& ring)
{
    if (!ring.SetSize(4))
        return false;
    // The slots are written through GetData, which does not move the position.
    for (int i = 0; i < 4; ++i)
        ring.GetData()[i] = float(i + 1);
    return true;
}

} // namespace

TEST(TCircularBuffer, ANewRingHoldsOneZeroSlot)
{
    TCircularBuffer<float> ring;
    EXPECT_EQ(1, ring.GetSize());
    // With one slot the mask is 0, so 0 is the only position possible.
    EXPECT_EQ(0, ring.GetMask());
    EXPECT_EQ(0, ring.GetPosition());
    EXPECT_EQ(0.0f, ring.GetData()[0]);
}

TEST(TCircularBuffer, SetSizeRoundsUpToAPowerOfTwoOfAtLeastTwoExceptForZero)
{
    // Zero gives the single slot of a new ring, while 1 already gives two. A request for 5 rounds
    // up to 8 with mask 7, and (1 << 23) + 1 rounds up to 1 << 24, the largest size accepted.
    const struct
    {
        int n;
        int size;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {1000, 1024}, {1024, 1024},
                 {(1 << 23) + 1, 1 << 24}, {1 << 24, 1 << 24}};
    for (const auto& c : cases)
    {
        TCircularBuffer<float> ring;
        EXPECT_TRUE(ring.SetSize(c.n)) << c.n;
        EXPECT_EQ(c.size, ring.GetSize()) << c.n;
        EXPECT_EQ(c.size - 1, ring.GetMask()) << c.n;
    }
}

TEST(TCircularBuffer, RefusedSizesLeaveTheRingAsItWas)
{
    // Beyond 1 << 24 the next power would be 1 << 25, and for 0x7fffffff it would not even fit in
    // an int, so the request must be refused before it is rounded.
    for (int n : {-1, -1000, (1 << 24) + 1, 0x7fffffff})
    {
        TCircularBuffer<float> ring;
        ASSERT_TRUE(ring.SetSize(5));
        // Clear also resets the position, so it has to come before SetPosition.
        ring.Clear();
        ring.GetData()[3] = 7.0f;
        ring.SetPosition(3);
        EXPECT_FALSE(ring.SetSize(n)) << n;
        EXPECT_EQ(8, ring.GetSize()) << n;
        EXPECT_EQ(3, ring.GetPosition()) << n;
        EXPECT_EQ(7.0f, ring.GetData()[3]) << n;
    }
}

TEST(TCircularBuffer, AnEqualRoundedSizeKeepsTheSlots)
{
    TCircularBuffer<float> ring;
    ASSERT_TRUE(ring.SetSize(5));
    ring.Clear();
    ring.GetData()[6] = 2.5f;
    const float* slots = ring.GetData();
    // Both 5 and 7 round up to 8, so the slots stay at the same address with their contents.
    EXPECT_TRUE(ring.SetSize(7));
    EXPECT_EQ(slots, ring.GetData());
    EXPECT_EQ(2.5f, ring.GetData()[6]);
}

TEST(TCircularBuffer, ANewSizeKeepsThePositionWithinTheMask)
{
    TCircularBuffer<float> ring;
    ASSERT_TRUE(ring.SetSize(16));
    ring.SetPosition(13);
    ASSERT_TRUE(ring.SetSize(4));
    // 13 is 1101 in binary and the new mask is 0011, which leaves 1. SetPosition wraps in the same
    // way: 9 & 3 is 1.
    EXPECT_EQ(13 & 3, ring.GetPosition());
    ring.SetPosition(9);
    EXPECT_EQ(1, ring.GetPosition());
}

TEST(TCircularBuffer, ClearZeroesEverySlotAndThePosition)
{
    TCircularBuffer<float> ring;
    ASSERT_TRUE(FillCounting(ring));
    // Slots and position are all non-zero or moved beforehand, so that Clear has something to
    // undo.
    ring.SetPosition(2);
    ring.Clear();
    EXPECT_EQ(0, ring.GetPosition());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0.0f, ring.GetData()[i]) << i;
}

TEST(TCircularBuffer, CopiesOwnTheirSlotsWithSizeContentsAndPosition)
{
    TCircularBuffer<float> ring;
    ASSERT_TRUE(FillCounting(ring));
    ring.SetPosition(3);

    TCircularBuffer<float> copy(ring);
    TCircularBuffer<float> assigned;
    assigned = ring;
    for (const TCircularBuffer<float>* other : {&copy, &assigned})
    {
        EXPECT_NE(ring.GetData(), other->GetData());
        EXPECT_EQ(4, other->GetSize());
        EXPECT_EQ(3, other->GetMask());
        EXPECT_EQ(3, other->GetPosition());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(float(i + 1), other->GetData()[i]) << i;
    }
    // A write to the source must not reach the copy.
    ring.GetData()[0] = 9.0f;
    EXPECT_EQ(1.0f, copy.GetData()[0]);
    TCircularBuffer<float>& self = assigned;
    // Freeing the slots before copying from them would lose the contents here.
    assigned = self;
    EXPECT_EQ(4, assigned.GetSize());
    EXPECT_EQ(1.0f, assigned.GetData()[0]);
}
