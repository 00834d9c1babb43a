#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureParamProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

const char* const CASConstCaptureParamProxy::s_DivisionByZero = "Division by zero";

CASConstCaptureParamProxy::CASConstCaptureParamProxy(CASProxyPool* pool,
                                                     DataModel::Objects::IConstCaptureParam* source)
    : CASProxyBase(pool), m_Source(source)
{
    SetKind(2);
}

void CASConstCaptureParamProxy::Invalidate()
{
    m_Source = nullptr;
}

double CASConstCaptureParamProxy::GetValue() const
{
    if (!m_Source)
    {
        RaiseDeadObjectAccess();
        return 0.0;
    }
    return m_Source->GetValue();
}

double CASConstCaptureParamProxy::OpAdd(double x) const
{
    return GetValue() + x;
}

double CASConstCaptureParamProxy::OpSub(double x) const
{
    return GetValue() - x;
}

double CASConstCaptureParamProxy::OpMul(double x) const
{
    return GetValue() * x;
}

double CASConstCaptureParamProxy::OpDiv(double x) const
{
    const double value = GetValue();
    if (x == 0.0)
    {
        RaiseScriptException(s_DivisionByZero);
        return 0.0;
    }
    return value / x;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
