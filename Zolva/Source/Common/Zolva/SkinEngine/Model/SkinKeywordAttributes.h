#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"

namespace Zolva {
namespace AppEngine {

// The keyword attributes shared by the model factory and the skin user-interface builder. Values are compared
// byte for byte (letter case matters, nothing is trimmed).

// The response curve (mapping kind) named by the attribute: "log3" 0, "log2" 1, "log1" 2, "square_root" 4,
// "log" 5, "exp" 7, "square" 8, "exp1" 10, "exp2" 11, "exp3" 12; absent, empty or any other text gives the
// linear curve, 6. `name` is "response_curve" or a prefix followed by it.
int GetResponseCurveAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);

// The parameter type code named by the attribute: "boolean" 0, "integer" and "enumeration" 1; absent or any
// other text gives real, 2.
int GetParamTypeAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);

} // namespace AppEngine
} // namespace Zolva
