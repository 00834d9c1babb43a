#pragma once

#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/Functions/TNFunctionsCombination.h"

namespace Zolva {
namespace Math {

// Two functions of one variable joined by a function of two variables: GetValue(x) = c(f1(x), f2(x)), f1 evaluated
// first. The formula builders turn every binary operator of a formula of one variable into one. Ownership, stored
// data ("func1", "func2", "combineFunction") and reading are those of TNFunctionsCombination; a func1 or func2 that
// a read must default becomes a clone of the shared Identity function.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    // The default object (the registry's): f1 and f2 the shared Identity instance, the joining function the shared
    // Average instance, none owned; its value is x.
    CFunctionsCombination();
    // Stores the three pointers unchanged with the one owned flag; none may be null.
    CFunctionsCombination(const IFunction* func1, const IFunction* func2, const IBinaryFunction* combineFunction,
                          bool owned);
    // Owns clones of the other's members.
    CFunctionsCombination(const CFunctionsCombination& other);

    const char* GetTypeId() const override;
    double GetValue(double x) const override;
    IFunction* Clone() const override;
    // A new clone of the shared Identity instance, owned by the caller.
    IFunction* CreateDefaultFunction() const override;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CFunctionsCombination>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsCombination>::s_pId;

} // namespace Runtime
} // namespace Zolva
