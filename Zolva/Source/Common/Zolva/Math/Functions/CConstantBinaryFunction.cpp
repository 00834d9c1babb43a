#include "Zolva/Math/Functions/CConstantBinaryFunction.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Math {

CConstantBinaryFunction::CConstantBinaryFunction(double value) : TConstantValue(value) {}

double CConstantBinaryFunction::GetValue(double, double) const
{
    return m_Value;
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pName = "CConstantBinaryFunction";
template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pId =
    "{D21815E0-885C-4996-B493-90E08E953055}";

// Static registration under IBinaryFunction; the factory makes an object of value 0.
template <> bool TStaticFactory<Zolva::Math::CConstantBinaryFunction, Zolva::Math::IBinaryFunction>::registered =
    TStaticFactory<Zolva::Math::CConstantBinaryFunction, Zolva::Math::IBinaryFunction>::Register();

} // namespace Runtime
} // namespace Zolva
