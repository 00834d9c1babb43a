#pragma once

#include <climits>

namespace Zolva {
namespace Math {

// trunc(value) as an int, held within the int range; NaN gives 0 (a plain cast would be undefined there). For
// counts and sizes computed from outside values (sample rates, parameter values, caller arguments). No allocation,
// any thread.
inline int TruncateToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace Math
} // namespace Zolva
