#pragma once

#include "Zolva/Math/Functions/IFunction.h"
#include "Zolva/Math/Functions/TNFunctionsAggregate.h"

namespace Zolva {
namespace Math {

// Functions of one variable applied one after another: GetValue(x) runs x through each non-null entry in order
// (f0 first), so a call such as exp(expression) is the composition (expression, Exp). No entries give x; empty
// places are skipped. Ownership, stored data ("functions") and reading are those of TNFunctionsAggregate.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
    // `count` empty entries; the default object (the registry's) has none and owns nothing.
    explicit CFunctionsComposition(int count = 0, bool owned = false);
    // Owns clones of the other's entries.
    CFunctionsComposition(const CFunctionsComposition& other);

    const char* GetTypeId() const override;
    double GetValue(double x) const override;
    TNFunctionsAggregate<IFunction>* CloneAggregate() const override;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CFunctionsComposition>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CFunctionsComposition>::s_pId;

} // namespace Runtime
} // namespace Zolva
