#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::HoldParamValue;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Values from outside land in the range and on a valid value of the type; NaN keeps the current value.
TEST(HoldParamValueTest, HoldsToTheRangeAndTheValidValues)
{
    const struct
    {
        double value;
        double min;
        double max;
        int type;
        double current;
        double expected;
    } cases[] = {
        // Reals: held to the ends, also from ±inf and ±1e308; inside values pass; NaN keeps the current.
        {5.0, 0, 10, 2, 1, 5.0},
        {kInf, 0, 10, 2, 1, 10.0},
        {-kInf, 0, 10, 2, 1, 0.0},
        {1e308, -40, 40, 2, 0, 40.0},
        {-1e308, -40, 40, 2, 0, -40.0},
        {kNaN, 0, 10, 2, 3, 3.0},
        // A range given the other way round holds all the same.
        {20, 10, 0, 2, 1, 10.0},
        {-5, 10, 0, 2, 1, 0.0},
        // Booleans and triggers: 2, 5 and 0.5 are no choices; they land on an end.
        {2, 0, 1, 0, 0, 1.0},
        {5, 0, 1, 0, 0, 1.0},
        {0.5, 0, 1, 0, 1, 0.0},
        {kInf, 0, 1, 3, 0, 1.0},
        {-1e308, 0, 1, 0, 1, 0.0},
        // Integers (enumerations): rounded, then held.
        {2.4, 0, 3, 1, 0, 2.0},
        {7, 0, 3, 1, 0, 3.0},
        {-1e308, 0, 3, 1, 2, 0.0},
        {kNaN, 0, 3, 1, 2, 2.0},
        // A descriptor whose range is not a number only constrains the type.
        {7.5, kNaN, 10, 2, 0, 7.5},
    };
    for (const auto& c : cases)
    {
        const CParamInfo info(c.type, c.min, c.max, c.min);
        EXPECT_EQ(c.expected, HoldParamValue(c.value, info, c.current))
            << c.value << " in [" << c.min << ", " << c.max << "] type " << c.type;
    }
}
