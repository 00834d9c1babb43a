#pragma once

#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/TConstantValue.h"

namespace Zolva {
namespace Math {

// A function of two variables that returns one value for every pair of arguments: a number inside a formula of two
// variables, and the fallback of surface descriptors that were given no default function. GetValue(x, y) returns
// the held double whatever x and y.
//
// Stored data: "value", a double.
//
// Not synchronised: see TConstantValue.
class CConstantBinaryFunction : public TConstantValue<CConstantBinaryFunction, IBinaryFunction>
{
public:
    // The default object (the registry's) holds 0.
    explicit CConstantBinaryFunction(double value = 0.0);
    CConstantBinaryFunction(const CConstantBinaryFunction& other) = default;
    CConstantBinaryFunction& operator=(const CConstantBinaryFunction& other) = default;

    double GetValue(double x, double y) const override;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pId;

} // namespace Runtime
} // namespace Zolva
