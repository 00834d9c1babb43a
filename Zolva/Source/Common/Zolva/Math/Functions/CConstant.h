#pragma once

#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/TConstantValue.h"

namespace Zolva {
namespace Math {

// A constant value: the nodes of formulas without variables and the named numeric parameters of functions with
// named parameters, whose value is set by name through SetValue. GetValue returns the held double.
//
// Stored data: "value", a double.
//
// Not synchronised: see TConstantValue.
class CConstant : public TConstantValue<CConstant, IConstant>
{
public:
    // The default object (the registry's) holds 0.
    explicit CConstant(double value = 0.0);
    CConstant(const CConstant& other) = default;
    CConstant& operator=(const CConstant& other) = default;

    double GetValue() const override;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstant>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstant>::s_pId;

} // namespace Runtime
} // namespace Zolva
