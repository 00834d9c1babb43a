/*
 * Checks the random generator against std::mt19937, whose raw outputs it must match draw for draw,
 * and checks how outputs are turned into ranges. Each ranged call uses up exactly one output, so a
 * reference engine run in step predicts every result.
 */
#include "Zolva/Core/Math/CRandomGenerator.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using Zolva::Math::CRandomGenerator;

TEST(CRandomGenerator, NewGenerator_StartsAsSeededWithZero)
{
    CRandomGenerator generator;
    EXPECT_EQ(2357136044u, generator.NextUInt32());
    std::mt19937 reference(0);
    // Skips the reference's first output, already compared as a number above, so both engines go
    // on from draw 1.
    reference();
    for (int i = 1; i < 2000; ++i)
        ASSERT_EQ(reference(), generator.NextUInt32()) << "draw " << i;
}

TEST(CRandomGenerator, Seed_MatchesTheReferenceAcrossBlockBoundaries)
{
    const uint32_t seeds[] = {0u, 1u, 5489u, 19650218u, 0xFFFFFFFFu};
    for (uint32_t seed : seeds)
    {
        CRandomGenerator generator;
        // Moves the generator on first, so Seed has to reset the position in the block as well as
        // the state.
        generator.NextUInt32();
        generator.Seed(seed);
        std::mt19937 reference(seed);
        // 624 draws use the first block; the 625th regenerates it.
        for (int i = 0; i < 3 * CRandomGenerator::kStateSize + 1; ++i)
            ASSERT_EQ(reference(), generator.NextUInt32()) << "seed " << seed << ", draw " << i;
    }
}

TEST(CRandomGenerator, UnitConversions_ReachBothEnds)
{
    EXPECT_EQ(0.0, CRandomGenerator::ToUnitDouble(0u));
    EXPECT_EQ(1.0, CRandomGenerator::ToUnitDouble(0xFFFFFFFFu));
    EXPECT_EQ(0.0f, CRandomGenerator::ToUnitFloat(0u));
    // Outputs of 2^32 - 128 and more round to 2^32 as floats.
    EXPECT_EQ(1.0f, CRandomGenerator::ToUnitFloat(0xFFFFFFFFu));
    EXPECT_EQ(1.0f, CRandomGenerator::ToUnitFloat(0xFFFFFF80u));
    // Floats just below 2^32 are 256 apart, so 2^32 - 129 rounds down to 2^32 - 256 and the result
    // stays under 1.
    EXPECT_LT(CRandomGenerator::ToUnitFloat(0xFFFFFF7Fu), 1.0f);
}

TEST(CRandomGenerator, Ranges_FollowTheOutputs)
{
    CRandomGenerator generator;
    // One reference serves all three loops, so the loops depend on each other's number of draws.
    std::mt19937 reference(0);
    for (int i = 0; i < 100; ++i)
    {
        const uint32_t output = reference();
        // The double form divides by 2^32 - 1, so the largest output gives exactly the upper
        // bound, 3.0.
        EXPECT_EQ(-2.0 + 5.0 * (output / 4294967295.0), generator.NextDouble(-2.0, 3.0));
    }
    for (int i = 0; i < 100; ++i)
    {
        const uint32_t output = reference();
        EXPECT_EQ(1.0f + 4.0f * (static_cast<float>(output) / 4294967296.0f), generator.NextFloat(1.0f, 5.0f));
    }
    for (int i = 0; i < 100; ++i)
    {
        const uint32_t output = reference();
        // The width is 107 - 100 = 7 and remainders run from 0 to 6, so 107 itself is not
        // returned.
        EXPECT_EQ(100u + output % 7u, generator.NextInt(100u, 107u));
    }
}

TEST(CRandomGenerator, NextInt_StaysInTheHalfOpenRange)
{
    CRandomGenerator generator;
    std::set<uint32_t> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(generator.NextInt(10u, 13u));
    EXPECT_EQ((std::set<uint32_t>{10u, 11u, 12u}), seen);
}

TEST(CRandomGenerator, EmptyRanges_GiveTheirStart)
{
    CRandomGenerator generator;
    for (int i = 0; i < 10; ++i)
    {
        // Equal bounds make the width 0, and a remainder by 0 is undefined, so this case cannot go
        // through the usual formula.
        EXPECT_EQ(5u, generator.NextInt(5u, 5u));
        EXPECT_EQ(2.5, generator.NextDouble(2.5, 2.5));
        EXPECT_EQ(-1.0f, generator.NextFloat(-1.0f, -1.0f));
    }
}

} // namespace
