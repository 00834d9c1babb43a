#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureParamProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

// The script type "Param": writes a parameter through its SetValue, which keeps the parameter's own rules
// (range, steps, notification). A write whose value is not finite, and a division by 0, raise a script exception
// and write nothing. Every writing operator answers the proxy itself.
class CASCaptureParamProxy
    : public TASFaceProxy<DataModel::Objects::ICaptureParam, kProxyParam, CASConstCaptureParamProxy>
{
public:
    CASCaptureParamProxy(CASProxyPool* pool, DataModel::Objects::ICaptureParam* target);

    CASCaptureParamProxy& OpAssign(double x);
    CASCaptureParamProxy& OpAssignBool(bool x);
    CASCaptureParamProxy& OpPostInc();
    CASCaptureParamProxy& OpPostDec();
    CASCaptureParamProxy& OpAddAssign(double x);
    CASCaptureParamProxy& OpSubAssign(double x);
    CASCaptureParamProxy& OpMulAssign(double x);
    CASCaptureParamProxy& OpDivAssign(double x);

    DataModel::Objects::ICaptureParam* GetTarget() const { return GetFace(); }

    static const char* const s_NotFinite;

private:
    void Write(double value);
};

} // namespace AppEngineAngelScript
} // namespace Zolva
