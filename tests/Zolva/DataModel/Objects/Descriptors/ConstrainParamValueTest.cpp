#include "Zolva/DataModel/Objects/Descriptors/ConstrainParamValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Zolva::DataModel::Objects::ConstrainParamValue;

namespace {

struct SConstrainCase
{
    double m_Value;
    double m_Min;
    double m_Max;
    int m_Type;
    double m_Expected;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(ConstrainParamValueTest, ConstrainsByValueType)
{
    const SConstrainCase cases[] = {
        // Booleans and triggers snap to an end; the midpoint and NaN give the minimum.
        {0.5, 0, 1, 0, 0},
        {0.51, 0, 1, 3, 1},
        {0.49, 0, 1, 0, 0},
        {kNaN, 0, 1, 0, 0},
        {8, 5, 10, 0, 10},
        {-3, 5, 10, 3, 5},
        // Integers round half away from zero and are not clamped; NaN gives 0.
        {2.5, 0, 10, 1, 3},
        {-2.5, 0, 10, 1, -3},
        {2.4, 0, 10, 1, 2},
        {12.6, 0, 10, 1, 13},
        {kNaN, 0, 10, 1, 0},
        // Reals and every other type pass unchanged, out of range too.
        {12, 0, 10, 2, 12},
        {0.3, 0, 1, 7, 0.3},
        {0.3, 0, 1, -1, 0.3},
    };
    for (const SConstrainCase& c : cases)
    {
        EXPECT_DOUBLE_EQ(c.m_Expected, ConstrainParamValue(c.m_Value, c.m_Min, c.m_Max, c.m_Type))
            << c.m_Value << " in [" << c.m_Min << ", " << c.m_Max << "] type " << c.m_Type;
    }
}

TEST(ConstrainParamValueTest, RealNaNPassesThrough)
{
    EXPECT_TRUE(std::isnan(ConstrainParamValue(kNaN, 0, 1, 2)));
}
