#include "Zolva/Math/Functions/CConstant.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Math {

CConstant::CConstant(double value) : TConstantValue(value) {}

double CConstant::GetValue() const
{
    return m_Value;
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstant>::s_pName = "CConstant";
template <> const char* TTypeInfo<Zolva::Math::CConstant>::s_pId = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";

// Static registration under IConstant; the factory makes an object of value 0.
template <> bool TStaticFactory<Zolva::Math::CConstant, Zolva::Math::IConstant>::registered =
    TStaticFactory<Zolva::Math::CConstant, Zolva::Math::IConstant>::Register();

} // namespace Runtime
} // namespace Zolva
