#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureStringProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstCaptureStringProxy::CASConstCaptureStringProxy(CASProxyPool* pool,
                                                       DataModel::Objects::IConstCaptureString* source)
    : TASFaceProxy(pool, source)
{
}

std::string CASConstCaptureStringProxy::GetValue() const
{
    const DataModel::Objects::IConstCaptureString* source = GetLiveFace();
    const char* value = source ? source->GetValue() : nullptr;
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
