#include "Zolva/DataModel/Objects/ValueTexts/RoundToSignificantDigits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Zolva::DataModel::Objects::RoundToSignificantDigits;

namespace {

struct SRoundCase
{
    double m_Value;
    int m_Digits;
    double m_Expected;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(RoundToSignificantDigitsTest, RoundsByTruncatedDecimalExponent)
{
    const SRoundCase cases[] = {
        {1234.5, 2, 1200},
        {0.12345, 3, 0.123},
        {0.012345, 3, 0.012}, // the exponent truncates toward zero: fewer digits below 0.1
        {-1234.5, 2, -1200},
        {9.96, 2, 10},
        {1.5, 1, 2},
        {2.5, -1, 3},  // no digits: an integer, half away from zero
        {-2.5, 0, -3},
        {0.49999999999999994, 0, 0}, // just below one half stays below
        {4503599627370497.0, -1, 4503599627370497.0}, // beyond 2^52 every double is already whole
        {0, 3, 0},
        {-0.0, 3, 0},
        {kNaN, 3, 0},
        {1e-300, 400, 1e-300},  // the scaling would overflow: the value keeps every digit it has
        {1e300, 3, 1e300},
    };
    for (const SRoundCase& c : cases)
    {
        const double result = RoundToSignificantDigits(c.m_Value, c.m_Digits);
        EXPECT_DOUBLE_EQ(c.m_Expected, result) << c.m_Value << " with " << c.m_Digits << " digits";
    }
}

TEST(RoundToSignificantDigitsTest, InfinitiesStay)
{
    EXPECT_EQ(kInfinity, RoundToSignificantDigits(kInfinity, 3));
    EXPECT_EQ(-kInfinity, RoundToSignificantDigits(-kInfinity, 3));
    EXPECT_EQ(kInfinity, RoundToSignificantDigits(kInfinity, 0));
}
