#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureSurfaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "Surface": gives a surface object the function of another (the object keeps a copy of its own).
class CASCaptureSurfaceProxy
    : public TASFaceProxy<DataModel::Objects::ICaptureSurface, kProxySurface, CASConstCaptureSurfaceProxy>
{
public:
    CASCaptureSurfaceProxy(CASProxyPool* pool, DataModel::Objects::ICaptureSurface* target) : TASFaceProxy(pool, target)
    {
    }

    // When this proxy or the other is dead: one "Dead object access" and nothing is written.
    CASCaptureSurfaceProxy& OpAssign(const CASConstCaptureSurfaceProxy& other)
    {
        AssignValueOf(other.GetSource());
        return *this;
    }

    DataModel::Objects::ICaptureSurface* GetTarget() const { return GetFace(); }
};

} // namespace AppEngineAngelScript
} // namespace Zolva
