#include "Zolva/Math/Functions/CBinaryFunctionProxy.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/ReadHeldObject.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

namespace Zolva {
namespace Math {

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* function, bool owned)
{
    SetFunction(function, owned);
}

CBinaryFunctionProxy::CBinaryFunctionProxy(const CBinaryFunctionProxy& other)
    : IBinaryFunction(other), m_Function(other.m_Function)
{
}

bool CBinaryFunctionProxy::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("value", Zolva::Serialization::CTypeSerializer(m_Function.Get()));
}

const char* CBinaryFunctionProxy::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CBinaryFunctionProxy>::GetInstance().GetId();
}

double CBinaryFunctionProxy::GetValue(double x, double y) const
{
    return m_Function->GetValue(x, y);
}

IBinaryFunction* CBinaryFunctionProxy::Clone() const
{
    return new CBinaryFunctionProxy(*this);
}

bool CBinaryFunctionProxy::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    // A proxy never holds nothing (SetFunction and the constructors see to that), so the default comes only for a
    // failed read of a complete stream or a stored null.
    return Zolva::Serialization::ReadHeldObject(stream, "value", m_Function, [this] { SetDefault(); }) ||
           stream.IsIncremental();
}

void CBinaryFunctionProxy::SetFunction(const IBinaryFunction* function, bool owned)
{
    if (function)
        m_Function.Set(function, owned);
    else
        SetDefault();
}

void CBinaryFunctionProxy::SetDefault()
{
    m_Function.Set(&FunctionsLibrary::GetAverageFunction(), false);
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionProxy>::s_pName = "CBinaryFunctionProxy";
template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionProxy>::s_pId =
    "{3F409A8F-20F5-4531-80DA-99441215C125}";

// Static registration under IBinaryFunction; the factory makes a proxy of the shared Average instance.
template <> bool TStaticFactory<Zolva::Math::CBinaryFunctionProxy, Zolva::Math::IBinaryFunction>::registered =
    TStaticFactory<Zolva::Math::CBinaryFunctionProxy, Zolva::Math::IBinaryFunction>::Register();

} // namespace Runtime
} // namespace Zolva
