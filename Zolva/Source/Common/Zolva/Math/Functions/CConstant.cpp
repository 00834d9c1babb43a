#include "Zolva/Math/Functions/CConstant.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Math {

CConstant::CConstant(double value) : m_Value(value)
{
}

CConstant::CConstant(const CConstant& other) : IConstant(other), m_Value(other.m_Value)
{
}

CConstant& CConstant::operator=(const CConstant& other)
{
    m_Value = other.m_Value;
    return *this;
}

bool CConstant::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    return stream.WriteDouble("value", m_Value);
}

const char* CConstant::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CConstant>::GetInstance().GetId();
}

double CConstant::GetValue() const
{
    return m_Value;
}

IConstant* CConstant::Clone() const
{
    return new CConstant(*this);
}

bool CConstant::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    if (stream.ReadDouble("value", m_Value))
        return true;
    if (stream.IsIncremental())
        return true;
    m_Value = 0.0;
    return false;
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
