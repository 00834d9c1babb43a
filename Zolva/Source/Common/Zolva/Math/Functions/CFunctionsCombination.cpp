/*
 * Evaluates two functions at the same x and joins their results with a function of two variables.
 * The base class keeps the members and does the joining through Combine; this class adds what
 * depends on the one-variable interface: evaluation, cloning and the default operand.
 */
#include "Zolva/Math/Functions/CFunctionsCombination.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

namespace Zolva {
namespace Math {

// The flag false lets the shared instances be passed directly, and the same Identity twice,
// because nothing here will be deleted.
CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(&FunctionsLibrary::GetIdentityFunction(),
                                        &FunctionsLibrary::GetIdentityFunction(),
                                        &FunctionsLibrary::GetAverageFunction(), false)
{
}

CFunctionsCombination::CFunctionsCombination(const IFunction* func1, const IFunction* func2,
                                             const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned)
{
}

CFunctionsCombination::CFunctionsCombination(const CFunctionsCombination& other)
    : IFunction(other), TNFunctionsCombination<IFunction>(other)
{
}

const char* CFunctionsCombination::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CFunctionsCombination>::GetInstance().GetId();
}

double CFunctionsCombination::GetValue(double x) const
{
    // Both operands receive the original x, not each other's result. In the default object x = 3
    // gives a = 3 and b = 3, whose average is 3.
    const double a = GetFunc1()->GetValue(x);
    const double b = GetFunc2()->GetValue(x);
    return Combine(a, b);
}

IFunction* CFunctionsCombination::Clone() const
{
    return new CFunctionsCombination(*this);
}

IFunction* CFunctionsCombination::CreateDefaultFunction() const
{
    // The caller owns the result, so it must be a clone; the constructor can pass the shared
    // instance only because it owns nothing.
    return FunctionsLibrary::GetIdentityFunction().Clone();
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CFunctionsCombination>::s_pName = "CFunctionsCombination";
template <> const char* TTypeInfo<Zolva::Math::CFunctionsCombination>::s_pId =
    "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";

// Static registration under IFunction; the factory makes the default object.
template <> bool TStaticFactory<Zolva::Math::CFunctionsCombination, Zolva::Math::IFunction>::registered =
    TStaticFactory<Zolva::Math::CFunctionsCombination, Zolva::Math::IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
