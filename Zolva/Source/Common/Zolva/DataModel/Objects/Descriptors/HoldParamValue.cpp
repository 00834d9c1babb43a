#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

#include "Zolva/DataModel/Objects/Descriptors/ConstrainParamValue.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

double HoldToRange(double value, double low, double high)
{
    if (std::isnan(low) || std::isnan(high))
        return value;
    if (low > high)
    {
        const double swap = low;
        low = high;
        high = swap;
    }
    return value < low ? low : value > high ? high : value;
}

} // namespace

double HoldParamValue(double value, const IConstParamInfo& info, double current)
{
    if (std::isnan(value))
        return current;
    const double min = info.GetMin();
    const double max = info.GetMax();
    const double held = HoldToRange(value, min, max);
    // Rounding an integer can step past an end that is not whole; hold once more.
    return HoldToRange(ConstrainParamValue(held, min, max, info.GetType()), min, max);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
