#include "Zolva/Math/Functions/CConstantFunction.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Math {

CConstantFunction::CConstantFunction(double value) : m_Value(value)
{
}

CConstantFunction::CConstantFunction(const CConstantFunction& other) : IFunction(other), m_Value(other.m_Value)
{
}

CConstantFunction& CConstantFunction::operator=(const CConstantFunction& other)
{
    m_Value = other.m_Value;
    return *this;
}

bool CConstantFunction::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    return stream.WriteDouble("value", m_Value);
}

const char* CConstantFunction::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CConstantFunction>::GetInstance().GetId();
}

double CConstantFunction::GetValue(double) const
{
    return m_Value;
}

IFunction* CConstantFunction::Clone() const
{
    return new CConstantFunction(*this);
}

bool CConstantFunction::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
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

template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pName = "CConstantFunction";
template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pId = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

// Static registration under IFunction; the factory makes an object of value 0.
template <> bool TStaticFactory<Zolva::Math::CConstantFunction, Zolva::Math::IFunction>::registered =
    TStaticFactory<Zolva::Math::CConstantFunction, Zolva::Math::IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
