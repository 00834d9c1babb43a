/*
 * Carries out the script operators that change a parameter. Each one computes the complete new
 * value and hands it to Write, the single place that calls SetValue, so the checks for a live
 * object and a finite number apply to all of them.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASCaptureParamProxy.h"

#include <cmath>

namespace Zolva {
namespace AppEngineAngelScript {

const char* const CASCaptureParamProxy::s_NotFinite = "Parameter value is not a finite number";

CASCaptureParamProxy::CASCaptureParamProxy(CASProxyPool* pool, DataModel::Objects::ICaptureParam* target)
    : TASFaceProxy(pool, target)
{
}

void CASCaptureParamProxy::Write(double value)
{
    DataModel::Objects::ICaptureParam* target = GetLiveFace();
    if (!target)
        return;
    // Also catches results that overflow, such as 1e308 multiplied by 10.
    if (!std::isfinite(value))
    {
        RaiseScriptException(s_NotFinite);
        return;
    }
    target->SetValue(value);
}

CASCaptureParamProxy& CASCaptureParamProxy::OpAssign(double x)
{
    Write(x);
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::OpAssignBool(bool x)
{
    Write(x ? 1.0 : 0.0);
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::OpPostInc()
{
    // Returns the proxy itself, so the expression shows the updated parameter and not the value
    // before the increment.
    Write(GetValue() + 1.0);
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::OpPostDec()
{
    Write(GetValue() - 1.0);
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::OpAddAssign(double x)
{
    Write(GetValue() + x);
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::OpSubAssign(double x)
{
    Write(GetValue() - x);
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::OpMulAssign(double x)
{
    Write(GetValue() * x);
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::OpDivAssign(double x)
{
    const double value = GetValue();
    // Tested here because the quotient would be infinite or not a number, and Write would then
    // report the less precise message.
    if (x == 0.0)
    {
        RaiseScriptException(s_DivisionByZero);
        return *this;
    }
    Write(value / x);
    return *this;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
