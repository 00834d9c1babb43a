#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureCurveProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstCaptureCurveProxy::CASConstCaptureCurveProxy(CASProxyPool* pool, DataModel::Objects::IConstCaptureCurve* source)
    : CASProxyBase(pool), m_Source(source)
{
    SetKind(6);
}

void CASConstCaptureCurveProxy::Invalidate()
{
    m_Source = nullptr;
}

double CASConstCaptureCurveProxy::OpCall(double x) const
{
    if (!m_Source)
    {
        RaiseDeadObjectAccess();
        return 0.0;
    }
    return m_Source->GetValue().GetValue(x);
}

} // namespace AppEngineAngelScript
} // namespace Zolva
