#pragma once

#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/Functions/NormalizeValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The mapping of one parameter value onto another parameter, shared by parameter links and connections.
// Normalised, the value is brought onto 0..1 with the source's range, mapped through the function, reversed (1 - y)
// when asked and spread over the target's range; not normalised, it is mapped as it is and, when reversed, mirrored
// within the target's range ((max - y) + min). Pure; the target clamps what it is given.
inline double MapParamValue(const Math::IFunction& function, double value, bool normalized, bool reverse,
                            double sourceMin, double sourceMax, double targetMin, double targetMax)
{
    if (normalized)
    {
        double y = function.GetValue(Math::NormalizeValue(value, sourceMin, sourceMax));
        if (reverse)
            y = 1.0 - y;
        return Math::DenormalizeValue(y, targetMin, targetMax);
    }
    const double y = function.GetValue(value);
    return reverse ? (targetMax - y) + targetMin : y;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
