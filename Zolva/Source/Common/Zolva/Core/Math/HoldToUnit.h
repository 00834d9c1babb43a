#pragma once

namespace Zolva {
namespace Math {

// value held to 0 ... 1; NaN gives 0. For fractions taken from outside (opacities, meter and slider positions)
// before they are scaled to pixels or alpha. No allocation, any thread.
inline float HoldToUnit(float value)
{
    return !(value > 0.0f) ? 0.0f : value < 1.0f ? value : 1.0f;
}

} // namespace Math
} // namespace Zolva
