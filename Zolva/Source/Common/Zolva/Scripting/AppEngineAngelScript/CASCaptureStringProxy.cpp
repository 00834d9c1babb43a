#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureStringProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASCaptureStringProxy::CASCaptureStringProxy(CASProxyPool* pool, DataModel::Objects::ICaptureString* target)
    : TASFaceProxy(pool, target)
{
}

void CASCaptureStringProxy::Write(const std::string& value)
{
    if (DataModel::Objects::ICaptureString* target = GetLiveFace())
        target->SetValue(value.c_str());
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAssignString(const std::string& text)
{
    const std::string copy(text);
    Write(copy);
    return *this;
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAssignProxy(const CASConstCaptureStringProxy& other)
{
    Write(other.GetValue());
    return *this;
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAddAssignProxy(const CASConstCaptureStringProxy& other)
{
    Write(GetValue() + other.GetValue());
    return *this;
}

CASCaptureStringProxy& CASCaptureStringProxy::OpAddAssignString(const std::string& text)
{
    Write(GetValue() + text);
    return *this;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
