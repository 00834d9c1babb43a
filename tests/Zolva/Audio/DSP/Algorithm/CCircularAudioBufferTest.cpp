/*
 * Checks a ring of float samples through its public fields: size, mask, write position and
 * storage. The size is a power of two and the mask one less, so a position wraps by masking. A
 * ring without storage has a null pointer and zeros in the other fields, and the calls made on it
 * here must leave it usable. SetSize answers true on failure, so false covers both a successful
 * growth and a request that needed none.
 */
#include "Zolva/Audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer;

namespace {

// Stores i + 1 and not i, so that no sample is 0 and ZeroIndices finds just the ones cleared
// afterwards.
void FillWithIndices(CCircularAudioBuffer& ring)
{
    for (int i = 0; i < ring.m_Size; ++i)
        ring.m_Samples[i] = static_cast<float>(i + 1);
}

// The indices whose sample is 0.
std::vector<int> ZeroIndices(const CCircularAudioBuffer& ring)
{
    std::vector<int> zeros;
    for (int i = 0; i < ring.m_Size; ++i)
        if (ring.m_Samples[i] == 0.0f)
            zeros.push_back(i);
    return zeros;
}

void ExpectEmpty(const CCircularAudioBuffer& ring, const char* what)
{
    EXPECT_EQ(nullptr, ring.m_Samples) << what;
    EXPECT_EQ(0, ring.m_Size) << what;
    EXPECT_EQ(0, ring.m_Mask) << what;
    EXPECT_EQ(0, ring.m_Position) << what;
}

TEST(CCircularAudioBuffer, Construction_RoundsUpToAPowerOfTwoOfAtLeastTwo)
{
    const struct
    {
        int requested;
        // The size expected after rounding up: 3 becomes 4 and 1025 becomes 2048, while 1 becomes
        // 2 because that is the smallest ring.
        int size;
    } cases[] = {{1, 2}, {2, 2}, {3, 4}, {5, 8}, {1000, 1024}, {1024, 1024}, {1025, 2048}};
    for (const auto& c : cases)
    {
        const CCircularAudioBuffer ring(c.requested);
        EXPECT_EQ(c.size, ring.m_Size) << c.requested;
        EXPECT_EQ(c.size - 1, ring.m_Mask) << c.requested;
        EXPECT_EQ(0, ring.m_Position) << c.requested;
        ASSERT_NE(nullptr, ring.m_Samples) << c.requested;
        // As many zeros as samples, so a new ring starts out silent.
        EXPECT_EQ(c.size, static_cast<int>(ZeroIndices(ring).size())) << c.requested;
    }
    // Requests of zero or less allocate nothing and give the empty state.
    ExpectEmpty(CCircularAudioBuffer(0), "0");
    ExpectEmpty(CCircularAudioBuffer(-5), "-5");
}

TEST(CCircularAudioBuffer, WriteZeros_WrapsAroundTheEnd)
{
    CCircularAudioBuffer ring(1000);
    FillWithIndices(ring);
    ring.m_Position = 1022;
    ring.WriteZeros(3);
    // Three zeros from 1022 land at 1022, 1023 and 0, and the position becomes (1022 + 3) & 1023 =
    // 1.
    EXPECT_EQ((std::vector<int>{0, 1022, 1023}), ZeroIndices(ring));
    EXPECT_EQ(1, ring.m_Position);

    // Counts of zero or less must change neither samples nor position.
    ring.WriteZeros(0);
    ring.WriteZeros(-4);
    EXPECT_EQ(3u, ZeroIndices(ring).size());
    EXPECT_EQ(1, ring.m_Position);
}

TEST(CCircularAudioBuffer, WriteZeros_OfTheWholeRingOrMore_ClearsIt)
{
    // Exactly the size: cleared, the position goes once around and stays.
    CCircularAudioBuffer ring(1024);
    FillWithIndices(ring);
    ring.m_Position = 300;
    ring.WriteZeros(1024);
    EXPECT_EQ(1024u, ZeroIndices(ring).size());
    EXPECT_EQ(300, ring.m_Position);

    // More than the size: cleared and the position returns to 0.
    FillWithIndices(ring);
    ring.WriteZeros(2000);
    EXPECT_EQ(1024u, ZeroIndices(ring).size());
    // Wrapping would give (300 + 2000) & 1023 = 252, so 0 shows that longer counts take a path of
    // their own.
    EXPECT_EQ(0, ring.m_Position);

    CCircularAudioBuffer empty;
    empty.WriteZeros(3);
    EXPECT_EQ(0, empty.m_Position);
}

TEST(CCircularAudioBuffer, SetSize_OnlyGrows)
{
    CCircularAudioBuffer ring(16);
    FillWithIndices(ring);
    ring.m_Position = 5;
    // Kept to show that requests up to the present size leave the storage where it is.
    float* const samples = ring.m_Samples;
    for (int n : {16, 9, 1, 0})
    {
        EXPECT_FALSE(ring.SetSize(n)) << n;
        EXPECT_EQ(samples, ring.m_Samples) << n;
        EXPECT_EQ(16, ring.m_Size) << n;
        EXPECT_EQ(5.0f, ring.m_Samples[4]) << n;
    }

    // 17 rounds up to 32. The position survives the growth; the samples are looked at after Clear,
    // which zeroes them and leaves the position alone.
    EXPECT_FALSE(ring.SetSize(17));
    EXPECT_EQ(32, ring.m_Size);
    EXPECT_EQ(31, ring.m_Mask);
    EXPECT_EQ(5, ring.m_Position);
    ring.Clear();
    EXPECT_EQ(32u, ZeroIndices(ring).size());
    EXPECT_EQ(5, ring.m_Position);

    CCircularAudioBuffer empty;
    EXPECT_FALSE(empty.SetSize(3));
    EXPECT_EQ(4, empty.m_Size);
    EXPECT_EQ(3, empty.m_Mask);
}

TEST(CCircularAudioBuffer, SetSize_AllocationFailure_AnswersTrueWithAnEmptyRing)
{
    CCircularAudioBuffer ring(8);
    ring.m_Position = 3;
    {
        // Allocations fail while this object lives, which is until the end of the inner block.
        ZolvaTest::CNoThrowAllocationFailure failure;
        EXPECT_TRUE(ring.SetSize(100));
        // No allocation is tried when the ring is large enough.
        EXPECT_FALSE(ring.SetSize(0));
    }
    // The old 8 samples are gone too: a failed growth leaves an empty ring, not the former one.
    // The calls below must cope with the null pointer, and a later SetSize can fill the ring
    // again.
    ExpectEmpty(ring, "failed growth");
    ring.WriteZeros(4);
    ring.Clear();

    EXPECT_FALSE(ring.SetSize(4));
    EXPECT_EQ(4, ring.m_Size);

    ZolvaTest::CNoThrowAllocationFailure failure;
    ExpectEmpty(CCircularAudioBuffer(16), "failed construction");
}

TEST(CCircularAudioBuffer, Copy_HasItsOwnSamples)
{
    CCircularAudioBuffer ring(8);
    FillWithIndices(ring);
    ring.m_Position = 6;
    CCircularAudioBuffer copy(ring);
    ASSERT_NE(ring.m_Samples, copy.m_Samples);
    EXPECT_EQ(8, copy.m_Size);
    EXPECT_EQ(7, copy.m_Mask);
    EXPECT_EQ(6, copy.m_Position);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ring.m_Samples[i], copy.m_Samples[i]) << i;

    // Starts with 2 samples, so the assignment has to take over the larger size. The source is
    // cleared afterwards, and sample 6 must still hold its 7.
    CCircularAudioBuffer assigned(2);
    assigned = ring;
    ring.Clear();
    EXPECT_EQ(8, assigned.m_Size);
    EXPECT_EQ(6, assigned.m_Position);
    EXPECT_EQ(7.0f, assigned.m_Samples[6]);
}

} // namespace
