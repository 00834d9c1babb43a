#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureSurfaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstCaptureSurfaceProxy::CASConstCaptureSurfaceProxy(CASProxyPool* pool,
                                                         DataModel::Objects::IConstCaptureSurface* source)
    : CASProxyBase(pool), m_Source(source)
{
    SetKind(8);
}

void CASConstCaptureSurfaceProxy::Invalidate()
{
    m_Source = nullptr;
}

double CASConstCaptureSurfaceProxy::OpCall(double x, double y) const
{
    if (!m_Source)
    {
        RaiseDeadObjectAccess();
        return 0.0;
    }
    return m_Source->GetValue().GetValue(x, y);
}

} // namespace AppEngineAngelScript
} // namespace Zolva
