#include "Zolva/Math/Functions/CConstantFunction.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Math {

CConstantFunction::CConstantFunction(double value) : TConstantValue(value) {}

double CConstantFunction::GetValue(double) const
{
    return m_Value;
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pName = "CConstantFunction";
template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pId = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

// Static registration under IFunction; the factory makes an object of value 0.
template <> bool TStaticFactory<Zolva::Math::CConstantFunction, Zolva::Math::IFunction>::registered =
    TStaticFactory<Zolva::Math::CConstantFunction, Zolva::Math::IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
