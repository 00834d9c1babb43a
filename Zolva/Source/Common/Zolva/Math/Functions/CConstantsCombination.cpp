/*
 * Computes one number from two constants and a joining function of two variables. The base class
 * holds the three members and their shared ownership flag, while this class supplies the
 * evaluation, the copying and the default operand. GetValue fetches both operands, then hands them
 * to Combine.
 */
#include "Zolva/Math/Functions/CConstantsCombination.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Math/Functions/CConstant.h"

namespace Zolva {
namespace Math {

// One flag covers all three pointers, so the shared Average instance is cloned to match the two
// new constants.
CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(new CConstant(0.0), new CConstant(0.0),
                                        FunctionsLibrary::GetAverageFunction().Clone(), true)
{
}

CConstantsCombination::CConstantsCombination(const IConstant* func1, const IConstant* func2,
                                             const IBinaryFunction* combineFunction, bool owned)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, owned)
{
}

CConstantsCombination::CConstantsCombination(const CConstantsCombination& other)
    : IConstant(other), TNFunctionsCombination<IConstant>(other)
{
}

const char* CConstantsCombination::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CConstantsCombination>::GetInstance().GetId();
}

double CConstantsCombination::GetValue() const
{
    // Separate locals fix the order, which C++ leaves open for call arguments. Constants 2 and 6
    // under Average give 4.
    const double a = GetFunc1()->GetValue();
    const double b = GetFunc2()->GetValue();
    return Combine(a, b);
}

IConstant* CConstantsCombination::Clone() const
{
    return new CConstantsCombination(*this);
}

IConstant* CConstantsCombination::CreateDefaultFunction() const
{
    // A fresh object on each call, so two defaulted operands never share one owned pointer.
    return new CConstant(0.0);
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantsCombination>::s_pName = "CConstantsCombination";
template <> const char* TTypeInfo<Zolva::Math::CConstantsCombination>::s_pId =
    "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

// Static registration under IConstant; the factory makes the default object.
template <> bool TStaticFactory<Zolva::Math::CConstantsCombination, Zolva::Math::IConstant>::registered =
    TStaticFactory<Zolva::Math::CConstantsCombination, Zolva::Math::IConstant>::Register();

} // namespace Runtime
} // namespace Zolva
