/*
 * Checks the logarithmic mapping position = log(value / min) / log(max / min) and its inverse,
 * where equal ratios of values take equal distances. A table covers the normal range and the
 * bounds for which the formula has no usable logarithm, a zero minimum and equal ends. The other
 * tests change the bounds or the type of a live mapper and compare it with a clone.
 */
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"

#include "Zolva/DataModel/Objects/Mappers/MappingCases.h"

#include <gtest/gtest.h>

#include <cmath>

using Zolva::DataModel::Objects::CLogPositionMapper;

namespace {

using ZolvaTest::SMappingCase;

const double kGeometricMean = std::sqrt(20.0 * 22000.0); // about 663.3

} // namespace

TEST(CLogPositionMapperTest, MapsBothWaysLogarithmically)
{
    const SMappingCase cases[] = {
        {2, 20, 22000, true, 20, 0},
        {2, 20, 22000, true, 22000, 1},
        {2, 20, 22000, true, kGeometricMean, 0.5},
        {2, 20, 22000, false, 0.5, kGeometricMean},
        {2, 20, 22000, false, 0, 20},
        {2, 20, 22000, false, 1, 22000},
        {2, 1, 100, true, 1000, 1.5}, // not clamped
        {2, 1, 100, false, -1, 0.01},
        {1, 1, 100, false, 0.5, 10},
        {1, 1, 1000, false, 0.25, 6},   // 5.62 rounded
        {0, 1, 100, false, 0.95, 100},  // a boolean snaps to an end
        // A zero minimum: everything at 0 except the maximum.
        {2, 0, 10, true, 5, 0},
        {2, 0, 10, true, 10, 1},
        {2, 0, 10, false, 0.5, 0},
        {2, 0, 10, false, 1, 10},
        // Equal bounds: scale 1.
        {2, 100, 100, true, 100, 0},
    };
    // Logarithms and powers round, so the results are compared within a tolerance and not for near
    // bit equality.
    ZolvaTest::ExpectMappings<CLogPositionMapper>(cases, 1e-9);
}

TEST(CLogPositionMapperTest, GeometricMeanIsAbout663)
{
    const CLogPositionMapper mapper(2, 20, 22000);
    EXPECT_NEAR(663.3, mapper.PositionToValue(0.5), 0.05);
}

TEST(CLogPositionMapperTest, ZeroMinimumPutsNaNAtTheEnd)
{
    const CLogPositionMapper mapper(2, 0, 10);
    // NaN must come out as a usable position, the upper end, and not spread as NaN.
    EXPECT_EQ(1, mapper.ValueToPosition(std::nan("")));
}

TEST(CLogPositionMapperTest, SettersRecomputeTheScale)
{
    CLogPositionMapper mapper(2, 1, 10);
    EXPECT_DOUBLE_EQ(1, mapper.ValueToPosition(10));
    mapper.SetMax(100);
    EXPECT_DOUBLE_EQ(0.5, mapper.ValueToPosition(10));
    mapper.SetMin(10);
    EXPECT_DOUBLE_EQ(0, mapper.ValueToPosition(10));
    EXPECT_DOUBLE_EQ(1, mapper.ValueToPosition(100));

    // The type changes only the constraint.
    mapper.SetType(1);
    EXPECT_DOUBLE_EQ(32, mapper.PositionToValue(0.5)); // 31.62 rounded
}

TEST(CLogPositionMapperTest, CloneKeepsItsRange)
{
    // 10 lies halfway between 1 and 100 on a log scale, but a quarter of the way to 10000.
    ZolvaTest::ExpectCloneKeepsItsRange<CLogPositionMapper>(1, 100, 10000, 10, 0.5, 0.25);
}
