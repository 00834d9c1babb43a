#pragma once

#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/Functions/TConstantValue.h"

namespace Zolva {
namespace Math {

// A function of one variable that returns one value for every argument: a number inside a formula of one variable,
// and the fallback of curve descriptors that were given no default function. GetValue(x) returns the held double
// whatever x.
//
// Stored data: "value", a double.
//
// Not synchronised: see TConstantValue.
class CConstantFunction : public TConstantValue<CConstantFunction, IFunction>
{
public:
    // The default object (the registry's) holds 0.
    explicit CConstantFunction(double value = 0.0);
    CConstantFunction(const CConstantFunction& other) = default;
    CConstantFunction& operator=(const CConstantFunction& other) = default;
    bool operator==(const CConstantFunction& other) const { return m_Value == other.m_Value; }
    bool operator!=(const CConstantFunction& other) const { return m_Value != other.m_Value; }

    double GetValue(double x) const override;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pId;

} // namespace Runtime
} // namespace Zolva
