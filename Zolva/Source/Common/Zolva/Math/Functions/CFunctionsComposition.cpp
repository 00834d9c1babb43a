/*
 * Chains one-variable functions by feeding each result into the next entry. The base class stores
 * the entries and their count; GetValue walks them by index, and CloneAggregate copies the whole
 * chain.
 */
#include "Zolva/Math/Functions/CFunctionsComposition.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Math {

CFunctionsComposition::CFunctionsComposition(int count, bool owned) : TNFunctionsAggregate<IFunction>(count, owned)
{
}

// IFunction and ICount are virtual bases, so this most derived class must initialise them itself.
CFunctionsComposition::CFunctionsComposition(const CFunctionsComposition& other)
    : IFunction(other), Zolva::Containers::ICount(other), TNFunctionsAggregate<IFunction>(other)
{
}

const char* CFunctionsComposition::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CFunctionsComposition>::GetInstance().GetId();
}

double CFunctionsComposition::GetValue(double x) const
{
    double value = x;
    // Order matters: with x = 3, doubling then adding 1 gives 7, while the reverse gives 8.
    for (int i = 0; i < GetCount(); ++i)
    {
        const IFunction* function = GetFunction(i);
        // Entries start empty when a count is given, and skipping one passes the value on
        // unchanged.
        if (function)
            value = function->GetValue(value);
    }
    return value;
}

TNFunctionsAggregate<IFunction>* CFunctionsComposition::CloneAggregate() const
{
    return new CFunctionsComposition(*this);
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CFunctionsComposition>::s_pName = "CFunctionsComposition";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsComposition>::s_pId =
    "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";

// Static registration under IFunction; the factory makes an empty composition that owns nothing.
template <> bool TStaticFactory<Zolva::Math::CFunctionsComposition, Zolva::Math::IFunction>::registered =
    TStaticFactory<Zolva::Math::CFunctionsComposition, Zolva::Math::IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
