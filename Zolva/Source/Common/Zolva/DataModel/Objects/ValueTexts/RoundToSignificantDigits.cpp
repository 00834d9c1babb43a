#include "Zolva/DataModel/Objects/ValueTexts/RoundToSignificantDigits.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

double RoundToSignificantDigits(double x, int digits)
{
    if (x < 0)
        return -RoundToSignificantDigits(-x, digits);
    if (x == 0 || std::isnan(x))
        return 0;
    if (std::isinf(x))
        return x;
    // std::round rather than floor(x + 0.5): the sum is inexact just below one half and beyond 2^52.
    if (digits <= 0)
        return std::round(x);
    const int exponent = static_cast<int>(std::trunc(std::log10(x) + 1));
    const double factor = std::pow(10.0, digits - exponent);
    const double scaled = x * factor;
    if (!std::isfinite(scaled))
        return x;
    return std::round(scaled) / factor;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
