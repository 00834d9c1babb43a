#pragma once

namespace Zolva {
namespace Math {

// The range helpers of parameter and curve links and of colour scales: map a value of the range [min, max] onto
// 0..1 and back. Pure; any thread. Neither tests or clamps its arguments (a value outside the range maps outside
// 0..1; min may exceed max).

// (value - min) / (max - min); when max equals min, value - min (no division).
inline double NormalizeValue(double value, double min, double max)
{
    if (max == min)
        return value - min;
    return (value - min) / (max - min);
}

// min + normalized * (max - min).
inline double DenormalizeValue(double normalized, double min, double max)
{
    return min + normalized * (max - min);
}

} // namespace Math
} // namespace Zolva
