#include "DecibelsToGain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using PluginsFilters::DecibelsToGain;

namespace {

// The table's point i, written out.
double Point(int i)
{
    return std::pow(10.0, (120.0 * (i * (1.0 / 1023)) - 60.0) * 0.05);
}

} // namespace

TEST(DecibelsToGainTest, InterpolatesLinearlyBetweenTheTablePoints)
{
    for (double x : {-59.3, -20.0, -6.02, -1e-9, 1e-9, 3.7, 12.0, 39.99})
    {
        const double p = (x + 60.0) * (1023.0 / 120.0);
        const int i = static_cast<int>(p);
        EXPECT_NEAR(Point(i) + (Point(i + 1) - Point(i)) * (p - i), DecibelsToGain(x), 1e-12 * Point(i + 1)) << x;
        EXPECT_NEAR(std::pow(10.0, x / 20.0), DecibelsToGain(x), 2.5e-5 * std::pow(10.0, x / 20.0)) << x;
    }
}

// 0 dB lies between two table points, where the straight line is 2.3e-5 above the curve; a flat setting must pass
// its input unchanged, so 0 dB (of either sign) is exactly 1.
TEST(DecibelsToGainTest, ZeroDecibelsIsExactlyOne)
{
    EXPECT_EQ(1.0, DecibelsToGain(0.0));
    EXPECT_EQ(1.0, DecibelsToGain(-0.0));
    EXPECT_EQ(1.0f, static_cast<float>(DecibelsToGain(0.0 * 0.01)));
}

TEST(DecibelsToGainTest, EndsHoldAndNotANumberReadsTheFloor)
{
    EXPECT_EQ(Point(1023), DecibelsToGain(60.0));
    EXPECT_EQ(DecibelsToGain(60.0), DecibelsToGain(100.0));
    EXPECT_EQ(DecibelsToGain(60.0), DecibelsToGain(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(Point(0), DecibelsToGain(-60.0));
    EXPECT_EQ(DecibelsToGain(-60.0), DecibelsToGain(-1000.0));
    EXPECT_EQ(DecibelsToGain(-60.0), DecibelsToGain(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_NEAR(0.001, DecibelsToGain(-60.0), 1e-15);
}
