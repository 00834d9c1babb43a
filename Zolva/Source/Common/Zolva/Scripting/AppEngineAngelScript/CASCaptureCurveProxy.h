#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureCurveProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "Curve": gives a curve object the function of another (the object keeps a copy of its own).
class CASCaptureCurveProxy : public CASConstCaptureCurveProxy
{
public:
    CASCaptureCurveProxy(CASProxyPool* pool, DataModel::Objects::ICaptureCurve* target);

    void Invalidate() override;

    // When this proxy or the other is dead: one "Dead object access" and nothing is written.
    CASCaptureCurveProxy& OpAssign(const CASConstCaptureCurveProxy& other);

    DataModel::Objects::ICaptureCurve* GetTarget() const { return m_Target; }

private:
    DataModel::Objects::ICaptureCurve* m_Target;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
