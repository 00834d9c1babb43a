#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureCurveProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "Curve": gives a curve object the function of another (the object keeps a copy of its own).
class CASCaptureCurveProxy
    : public TASFaceProxy<DataModel::Objects::ICaptureCurve, kProxyCurve, CASConstCaptureCurveProxy>
{
public:
    CASCaptureCurveProxy(CASProxyPool* pool, DataModel::Objects::ICaptureCurve* target) : TASFaceProxy(pool, target)
    {
    }

    // When this proxy or the other is dead: one "Dead object access" and nothing is written.
    CASCaptureCurveProxy& OpAssign(const CASConstCaptureCurveProxy& other)
    {
        AssignValueOf(other.GetSource());
        return *this;
    }

    DataModel::Objects::ICaptureCurve* GetTarget() const { return GetFace(); }
};

} // namespace AppEngineAngelScript
} // namespace Zolva
