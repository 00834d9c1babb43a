/*
 * Lets a script copy the value of one curve object into another, through a writable target pointer
 * held beside the read-only base.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureCurveProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASCaptureCurveProxy::CASCaptureCurveProxy(CASProxyPool* pool, DataModel::Objects::ICaptureCurve* target)
    : CASConstCaptureCurveProxy(pool, target), m_Target(target)
{
    SetKind(5);
}

void CASCaptureCurveProxy::Invalidate()
{
    CASConstCaptureCurveProxy::Invalidate();
    // Cleared together with the base's pointer, so a later assignment raises the dead object
    // exception instead of using the old target.
    m_Target = nullptr;
}

CASCaptureCurveProxy& CASCaptureCurveProxy::OpAssign(const CASConstCaptureCurveProxy& other)
{
    DataModel::Objects::IConstCaptureCurve* source = other.GetSource();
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
