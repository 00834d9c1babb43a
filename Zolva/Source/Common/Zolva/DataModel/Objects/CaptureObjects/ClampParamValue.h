#pragma once

namespace Zolva {
namespace DataModel {
namespace Objects {

// The clamping rule of live parameters: the larger of minimum and value, then the smaller of that and maximum.
// A NaN value gives the maximum, and so does every value when the minimum exceeds the maximum; a NaN bound
// bounds nothing. Allocates nothing; any thread.
inline double ClampParamValue(double value, double min, double max)
{
    if (value != value)
        return max;
    // A NaN bound loses its comparison, so it bounds nothing.
    const double raised = value < min ? min : value;
    return raised > max ? max : raised;
}

// The change test of live parameters: ordered and unequal, so that a comparison involving a NaN counts as
// equal and 0.0 equals -0.0.
inline bool ParamValueDiffers(double a, double b)
{
    return a < b || a > b;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
