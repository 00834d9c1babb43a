#include "Zolva/Math/Functions/CFunctionProxy.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/ReadHeldObject.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

namespace Zolva {
namespace Math {

CFunctionProxy::CFunctionProxy(const IFunction* function, bool owned)
{
    SetFunction(function, owned);
}

CFunctionProxy::CFunctionProxy(const CFunctionProxy& other) : IFunction(other), m_Function(other.m_Function)
{
}

bool CFunctionProxy::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject("value", Zolva::Serialization::CTypeSerializer(m_Function.Get()));
}

const char* CFunctionProxy::GetTypeId() const
{
    return Zolva::Runtime::TTypeInfo<CFunctionProxy>::GetInstance().GetId();
}

double CFunctionProxy::GetValue(double x) const
{
    return m_Function->GetValue(x);
}

IFunction* CFunctionProxy::Clone() const
{
    return new CFunctionProxy(*this);
}

bool CFunctionProxy::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    // A proxy never holds nothing (SetFunction and the constructors see to that), so the default comes only for a
    // failed read of a complete stream or a stored null.
    return Zolva::Serialization::ReadHeldObject(stream, "value", m_Function, [this] { SetDefault(); }) ||
           stream.IsIncremental();
}

void CFunctionProxy::SetFunction(const IFunction* function, bool owned)
{
    if (function)
        m_Function.Set(function, owned);
    else
        SetDefault();
}

void CFunctionProxy::SetDefault()
{
    m_Function.Set(&FunctionsLibrary::GetIdentityFunction(), false);
}

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CFunctionProxy>::s_pName = "CFunctionProxy";
template <> const char* TTypeInfo<Zolva::Math::CFunctionProxy>::s_pId = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";

// Static registration under IFunction; the factory makes a proxy of the shared Identity instance.
template <> bool TStaticFactory<Zolva::Math::CFunctionProxy, Zolva::Math::IFunction>::registered =
    TStaticFactory<Zolva::Math::CFunctionProxy, Zolva::Math::IFunction>::Register();

} // namespace Runtime
} // namespace Zolva
