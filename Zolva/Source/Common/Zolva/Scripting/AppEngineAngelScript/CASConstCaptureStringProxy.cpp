#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureStringProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstCaptureStringProxy::CASConstCaptureStringProxy(CASProxyPool* pool,
                                                       DataModel::Objects::IConstCaptureString* source)
    : CASProxyBase(pool), m_Source(source)
{
    SetKind(4);
}

void CASConstCaptureStringProxy::Invalidate()
{
    m_Source = nullptr;
}

std::string CASConstCaptureStringProxy::GetValue() const
{
    if (!m_Source)
    {
        RaiseDeadObjectAccess();
        return std::string();
    }
    const char* value = m_Source->GetValue();
    return value ? std::string(value) : std::string();
}

std::string CASConstCaptureStringProxy::OpAddProxy(const CASConstCaptureStringProxy& other) const
{
    return GetValue() + other.GetValue();
}

std::string CASConstCaptureStringProxy::OpAddString(const std::string& text) const
{
    return GetValue() + text;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
