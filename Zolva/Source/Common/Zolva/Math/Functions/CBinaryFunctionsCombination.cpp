/*
 * Evaluates two functions at the same point (x, y) and lets the inherited Combine join the two
 * results. The base template holds the three member functions, while this class adds what depends
 * on two variables: evaluation, cloning, the type id and the choice of default. The definitions at
 * the end register the type with the factory.
 */
#include "Zolva/Math/Functions/CBinaryFunctionsCombination.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Math {

// One shared instance fills all three places, so the flag must be false: owning it would delete
// the same object repeatedly.
CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(&FunctionsLibrary::GetAverageFunction(),
                                              &FunctionsLibrary::GetAverageFunction(),
                                              &FunctionsLibrary::GetAverageFunction(), false)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(const IBinaryFunction* func1, const IBinaryFunction* func2,
                                                         const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(const CBinaryFunctionsCombination& other)
    : IBinaryFunction(other), TNFunctionsCombination<IBinaryFunction>(other)
{
}

const char* CBinaryFunctionsCombination::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CBinaryFunctionsCombination>::GetInstance().GetId();
}

double CBinaryFunctionsCombination::GetValue(double x, double y) const
{
    // Separate locals fix the order, since C++ leaves the evaluation order of call arguments open.
    // If the functions give 2 and 6 and the combining one is the average, the result is 4.
    const double a = GetFunc1()->GetValue(x, y);
    const double b = GetFunc2()->GetValue(x, y);
    return Combine(a, b);
}

IBinaryFunction* CBinaryFunctionsCombination::Clone() const
{
    return new CBinaryFunctionsCombination(*this);
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultFunction() const
{
    // The caller owns the result, so handing out the shared instance itself would let it be
    // deleted under its other users.
    return FunctionsLibrary::GetAverageFunction().Clone();
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionsCombination>::s_pName = "CBinaryFunctionsCombination";
template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionsCombination>::s_pId =
    "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";

// Static registration under IBinaryFunction; the factory makes the default object.
template <>
bool TStaticFactory<Zolva::Math::CBinaryFunctionsCombination, Zolva::Math::IBinaryFunction>::registered =
    TStaticFactory<Zolva::Math::CBinaryFunctionsCombination, Zolva::Math::IBinaryFunction>::Register();

} // namespace Runtime
} // namespace Zolva
