#pragma once

#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/TNFunctionsCombination.h"

namespace Zolva {
namespace Math {

// Two constants joined by a function of two variables: GetValue() = c(k1, k2), k1 evaluated first. A binary
// operator of a formula without variables becomes one. Ownership, stored data ("func1", "func2",
// "combineFunction") and reading are those of TNFunctionsCombination; a func1 or func2 that a read must default
// becomes a new CConstant of value 0.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    // The default object (the registry's): two new CConstant objects of value 0 joined by a clone of the shared
    // Average instance, all owned; its value is 0.
    CConstantsCombination();
    // Stores the three pointers unchanged with the one owned flag; none may be null.
    CConstantsCombination(const IConstant* func1, const IConstant* func2, const IBinaryFunction* combineFunction,
                          bool owned);
    // Owns clones of the other's members.
    CConstantsCombination(const CConstantsCombination& other);

    const char* GetTypeId() const override;
    double GetValue() const override;
    IConstant* Clone() const override;
    // A new CConstant of value 0, owned by the caller.
    IConstant* CreateDefaultFunction() const override;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantsCombination>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstantsCombination>::s_pId;

} // namespace Runtime
} // namespace Zolva
