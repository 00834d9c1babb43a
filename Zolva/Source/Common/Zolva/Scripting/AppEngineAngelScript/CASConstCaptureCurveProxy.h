#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/Scripting/AppEngineAngelScript/TASFaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "ConstCurve": evaluates the curve function of a curve object.
class CASConstCaptureCurveProxy
    : public TASFaceProxy<DataModel::Objects::IConstCaptureCurve, kProxyConstCurve>
{
public:
    CASConstCaptureCurveProxy(CASProxyPool* pool, DataModel::Objects::IConstCaptureCurve* source);

    // The function's value; 0.0 (and "Dead object access") once the curve object is gone.
    double OpCall(double x) const;

    DataModel::Objects::IConstCaptureCurve* GetSource() const { return GetFace(); }
};

} // namespace AppEngineAngelScript
} // namespace Zolva
