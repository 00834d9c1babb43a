#include "Zolva/Math/Functions/CConstantBinaryFunction.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Math {

CConstantBinaryFunction::CConstantBinaryFunction(double value) : m_Value(value)
{
}

CConstantBinaryFunction::CConstantBinaryFunction(const CConstantBinaryFunction& other)
    : IBinaryFunction(other), m_Value(other.m_Value)
{
}

CConstantBinaryFunction& CConstantBinaryFunction::operator=(const CConstantBinaryFunction& other)
{
    m_Value = other.m_Value;
    return *this;
}

bool CConstantBinaryFunction::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    return stream.WriteDouble("value", m_Value);
}

const char* CConstantBinaryFunction::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CConstantBinaryFunction>::GetInstance().GetId();
}

double CConstantBinaryFunction::GetValue(double, double) const
{
    return m_Value;
}

IBinaryFunction* CConstantBinaryFunction::Clone() const
{
    return new CConstantBinaryFunction(*this);
}

bool CConstantBinaryFunction::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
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

template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pName = "CConstantBinaryFunction";
template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pId =
    "{D21815E0-885C-4996-B493-90E08E953055}";

// Static registration under IBinaryFunction; the factory makes an object of value 0.
template <> bool TStaticFactory<Zolva::Math::CConstantBinaryFunction, Zolva::Math::IBinaryFunction>::registered =
    TStaticFactory<Zolva::Math::CConstantBinaryFunction, Zolva::Math::IBinaryFunction>::Register();

} // namespace Runtime
} // namespace Zolva
