/*
 * Checks NormalizeValue and DenormalizeValue as inverses by running one table of cases in both
 * directions, then covers ranges where min equals max.
 */
#include "Zolva/Math/Functions/NormalizeValue.h"

#include <gtest/gtest.h>

using Zolva::Math::DenormalizeValue;
using Zolva::Math::NormalizeValue;

namespace {

struct RangeCase
{
    double value;
    double min;
    double max;
    double normalized;
};

// Reversed ranges are allowed: 1 in [4, 2] gives (1 - 4) / (2 - 4) = 1.5. Values outside the range
// are not clamped.
const RangeCase kCases[] = {
    {3.0, 2.0, 4.0, 0.5},    {2.0, 2.0, 4.0, 0.0},     {4.0, 2.0, 4.0, 1.0},  {6.0, 2.0, 4.0, 2.0},
    {1.0, 2.0, 4.0, -0.5},   {-10.0, -20.0, 0.0, 0.5}, {1.0, 4.0, 2.0, 1.5},  {0.0, 0.0, 1.0, 0.0},
    {-60.0, -90.0, 0.0, 1.0 / 3.0},
};

TEST(NormalizeValue, MapsTheRangeOntoUnitAndBack)
{
    for (const RangeCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " in [" << c.min << ", " << c.max << "]");
        EXPECT_DOUBLE_EQ(c.normalized, NormalizeValue(c.value, c.min, c.max));
        EXPECT_DOUBLE_EQ(c.value, DenormalizeValue(c.normalized, c.min, c.max));
    }
}

TEST(NormalizeValue, EmptyRange_GivesDistanceFromMinWithoutDividing)
{
    EXPECT_EQ(3.0, NormalizeValue(5.0, 2.0, 2.0));
    EXPECT_EQ(0.0, NormalizeValue(2.0, 2.0, 2.0));
    EXPECT_EQ(-1.0, NormalizeValue(1.0, 2.0, 2.0));
    // Every normalized value maps to min here, so the way back loses the distance.
    EXPECT_EQ(2.0, DenormalizeValue(0.7, 2.0, 2.0));
}

} // namespace
