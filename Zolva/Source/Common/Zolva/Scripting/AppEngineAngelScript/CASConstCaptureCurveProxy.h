#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASProxyBase.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "ConstCurve": evaluates the curve function of a curve object.
class CASConstCaptureCurveProxy : public CASProxyBase
{
public:
    CASConstCaptureCurveProxy(CASProxyPool* pool, DataModel::Objects::IConstCaptureCurve* source);

    void Invalidate() override;

    // The function's value; 0.0 (and "Dead object access") once the curve object is gone.
    double OpCall(double x) const;

    DataModel::Objects::IConstCaptureCurve* GetSource() const { return m_Source; }

protected:
    DataModel::Objects::IConstCaptureCurve* m_Source;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
