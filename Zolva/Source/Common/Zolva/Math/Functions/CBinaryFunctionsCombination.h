#pragma once

#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/TNFunctionsCombination.h"

namespace Zolva {
namespace Math {

// Two functions of two variables joined by a third: GetValue(x, y) = c(f1(x, y), f2(x, y)), f1 evaluated first.
// Ownership, stored data ("func1", "func2", "combineFunction") and reading are those of TNFunctionsCombination; a
// func1 or func2 that a read must default becomes a clone of the shared Average instance.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    // The default object (the registry's): the three members the shared Average instance, not owned; its value is
    // (x + y) / 2.
    CBinaryFunctionsCombination();
    // Stores the three pointers unchanged with the one owned flag; none may be null.
    CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                const IBinaryFunction* combineFunction, bool owned);
    // Owns clones of the other's members.
    CBinaryFunctionsCombination(const CBinaryFunctionsCombination& other);

    const char* GetTypeId() const override;
    double GetValue(double x, double y) const override;
    IBinaryFunction* Clone() const override;
    // A new clone of the shared Average instance, owned by the caller.
    IBinaryFunction* CreateDefaultFunction() const override;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionsCombination>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionsCombination>::s_pId;

} // namespace Runtime
} // namespace Zolva
