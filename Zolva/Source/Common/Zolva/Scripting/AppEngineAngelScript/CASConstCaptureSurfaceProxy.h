#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"
#include "Zolva/Scripting/AppEngineAngelScript/TASFaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "ConstSurface": evaluates the surface function of a surface object.
class CASConstCaptureSurfaceProxy
    : public TASFaceProxy<DataModel::Objects::IConstCaptureSurface, kProxyConstSurface>
{
public:
    CASConstCaptureSurfaceProxy(CASProxyPool* pool, DataModel::Objects::IConstCaptureSurface* source);

    // The function's value; 0.0 (and "Dead object access") once the surface object is gone.
    double OpCall(double x, double y) const;

    DataModel::Objects::IConstCaptureSurface* GetSource() const { return GetFace(); }
};

} // namespace AppEngineAngelScript
} // namespace Zolva
