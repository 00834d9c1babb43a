/*
 * Gives scripts arithmetic on a model parameter. Every operator reads the parameter anew through
 * GetValue, so a dead parameter counts as 0.0 in the sum, difference or product.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureParamProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

const char* const CASConstCaptureParamProxy::s_DivisionByZero = "Division by zero";

CASConstCaptureParamProxy::CASConstCaptureParamProxy(CASProxyPool* pool,
                                                     DataModel::Objects::IConstCaptureParam* source)
    : TASFaceProxy(pool, source)
{
}

double CASConstCaptureParamProxy::GetValue() const
{
    const DataModel::Objects::IConstCaptureParam* source = GetLiveFace();
    return source ? source->GetValue() : 0.0;
}

double CASConstCaptureParamProxy::OpAdd(double x) const
{
    return GetValue() + x;
}

double CASConstCaptureParamProxy::OpSub(double x) const
{
    return GetValue() - x;
}

double CASConstCaptureParamProxy::OpMul(double x) const
{
    return GetValue() * x;
}

double CASConstCaptureParamProxy::OpDiv(double x) const
{
    const double value = GetValue();
    // The test also matches -0.0. A NaN divisor passes it and makes the result NaN, without an
    // exception.
    if (x == 0.0)
    {
        RaiseScriptException(s_DivisionByZero);
        return 0.0;
    }
    return value / x;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
