#include "Zolva/Core/Core/Vectors/CExpGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Core/Vectors/TMemoryCopier.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <vector>

using namespace Zolva::Core;

namespace {

typedef TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier> CharVector;
typedef TDynamicVector<int, CStepGrowthStrategy, TMemoryCopier> IntVector;

// Brings a vector to the given capacity and count by an exact sequence of resizes.
template <class V>
void Prepare(V& v, int capacity, int count)
{
    v.Resize(0, true);
    v.Resize(capacity, true);
    ASSERT_EQ(capacity, v.GetCapacity());
    v.Resize(count, false);
}

// A vector at capacity (and count) resized to count, once allowed to shrink and once not.
struct ResizeCase
{
    int capacity, count;
    int withShrink, withoutShrink;
};

// Runs every case on two vectors of type V; a vector that shrinks to nothing has freed its storage.
template <class V, std::size_t N>
void ExpectCapacities(const ResizeCase (&cases)[N])
{
    for (const ResizeCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.capacity << "/" << c.count);
        V a, b;
        Prepare(a, c.capacity, c.capacity);
        Prepare(b, c.capacity, c.capacity);
        a.Resize(c.count, true);
        b.Resize(c.count, false);
        EXPECT_EQ(c.withShrink, a.GetCapacity());
        EXPECT_EQ(c.withoutShrink, b.GetCapacity());
        EXPECT_EQ(c.count, a.GetCount());
        EXPECT_EQ(c.count, b.GetCount());
        if (c.withShrink == 0)
        {
            EXPECT_EQ(nullptr, a.GetData());
        }
    }
}

} // namespace

TEST(CExpGrowthStrategy, GrowsOneResizeAtATimeWithoutShrink)
{
    const int counts[] = {1, 5, 6, 9, 13, 21, 30, 45};
    const int capacities[] = {4, 8, 8, 12, 20, 32, 32, 48};
    CharVector v;
    for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i)
    {
        v.Resize(counts[i], false);
        EXPECT_EQ(capacities[i], v.GetCapacity()) << "count " << counts[i];
    }
}

TEST(CExpGrowthStrategy, AppendingOneAtATime)
{
    CharVector v;
    std::vector<int> seen;
    for (int n = 1; n <= 60; ++n)
    {
        v.Resize(n, true);
        if (seen.empty() || seen.back() != v.GetCapacity())
            seen.push_back(v.GetCapacity());
    }
    EXPECT_EQ((std::vector<int>{4, 8, 12, 20, 32, 48, 72}), seen);
}

TEST(CExpGrowthStrategy, ShrinkRules)
{
    const ResizeCase cases[] = {
        {12, 7, 8, 12},  // 7 is below two thirds of 12
        {12, 8, 12, 12}, // 8 is not
        {4, 1, 4, 4},    // rounded up again
        {8, 0, 0, 8},    // count 0 frees the storage
        {4, 0, 0, 4},
    };
    ExpectCapacities<CharVector>(cases);
}

TEST(CExpGrowthStrategy, OddCapacityMovesToMultipleOfFourEvenWithoutShrink)
{
    CharVector v;
    v.AdoptStorage(new char[3]{'a', 'b', '\0'}, 3, 3);
    v.Resize(1, false);
    EXPECT_EQ(4, v.GetCapacity());
    EXPECT_EQ('a', v[0]);
}

TEST(CStepGrowthStrategy, Rules)
{
    const ResizeCase cases[] = {
        {5, 6, 6, 6},
        {6, 3, 3, 6},
        {5, 4, 5, 5}, // 4 is not below 5 - 1
        {0, 1, 1, 1},
        {3, 0, 0, 3},
    };
    ExpectCapacities<IntVector>(cases);
}

TEST(CStepGrowthStrategy, LargerStepGrowsByAtLeastTheStep)
{
    CStepGrowthStrategy s(4);
    EXPECT_EQ(9, s.GetCapacity(6, 5));
    EXPECT_EQ(20, s.GetCapacity(20, 5));
    EXPECT_EQ(10, s.GetCapacity(7, 10)); // 7 is not below 10 - 4
    EXPECT_EQ(5, s.GetCapacity(5, 10));
}

TEST(CExpGrowthStrategy, CapacitiesNearTheIntRangeNeitherWrapNorFallBelowTheCount)
{
    const int top = CExpGrowthStrategy::kMaxRoundedCapacity;
    const struct
    {
        int count, capacity, expected;
    } cases[] = {
        {1500000001, 1500000000, top},             // half again would pass the int range
        {1000000001, 1000000000, 1500000000},      // half again still fits
        {top, top - 4, top},                       // the largest rounded capacity
        {INT_MAX, top, INT_MAX},                   // beyond it the count is its own capacity
        {INT_MAX - 1, 0, INT_MAX - 1},
        {INT_MAX, INT_MAX, INT_MAX},               // no change
        {1, INT_MAX, 4},                           // shrinking from the top
        {1500000000, INT_MAX, INT_MAX},            // above two thirds: stays
    };
    CExpGrowthStrategy strategy;
    for (const auto& c : cases)
    {
        const int capacity = strategy.GetCapacity(c.count, c.capacity);
        EXPECT_EQ(c.expected, capacity) << c.count << " from " << c.capacity;
        EXPECT_GE(capacity, c.count);
    }
}
