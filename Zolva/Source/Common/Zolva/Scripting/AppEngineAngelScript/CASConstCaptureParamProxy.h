#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/Scripting/AppEngineAngelScript/TASFaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "ConstParam": reads a parameter and computes with its value. Dividing by 0 raises a script
// exception ("Division by zero") and gives 0.0.
class CASConstCaptureParamProxy
    : public TASFaceProxy<DataModel::Objects::IConstCaptureParam, kProxyConstParam>
{
public:
    CASConstCaptureParamProxy(CASProxyPool* pool, DataModel::Objects::IConstCaptureParam* source);

    // The value; 0.0 (and "Dead object access") once the parameter is gone.
    double GetValue() const;
    double OpAdd(double x) const;
    double OpSub(double x) const;
    double OpMul(double x) const;
    double OpDiv(double x) const;

    DataModel::Objects::IConstCaptureParam* GetSource() const { return GetFace(); }

    static const char* const s_DivisionByZero;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
