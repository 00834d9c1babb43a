/*
 * Lets a script copy the value of one surface object into another, through a writable target
 * pointer held beside the read-only base.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureSurfaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASCaptureSurfaceProxy::CASCaptureSurfaceProxy(CASProxyPool* pool, DataModel::Objects::ICaptureSurface* target)
    : CASConstCaptureSurfaceProxy(pool, target), m_Target(target)
{
    SetKind(7);
}

void CASCaptureSurfaceProxy::Invalidate()
{
    CASConstCaptureSurfaceProxy::Invalidate();
    // Cleared together with the base's pointer, so a later assignment raises the dead object
    // exception instead of using the old target.
    m_Target = nullptr;
}

CASCaptureSurfaceProxy& CASCaptureSurfaceProxy::OpAssign(const CASConstCaptureSurfaceProxy& other)
{
    DataModel::Objects::IConstCaptureSurface* source = other.GetSource();
    if (!m_Target || !source)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    m_Target->SetValue(source->GetValue());
    return *this;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
