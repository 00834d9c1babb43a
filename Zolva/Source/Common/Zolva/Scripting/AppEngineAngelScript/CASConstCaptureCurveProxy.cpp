/*
 * Evaluates a model curve at the x a script passes. The curve object is looked up and its function
 * fetched on every call, so no function is kept between calls.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureCurveProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstCaptureCurveProxy::CASConstCaptureCurveProxy(CASProxyPool* pool,
                                                     DataModel::Objects::IConstCaptureCurve* source)
    : TASFaceProxy(pool, source)
{
}

double CASConstCaptureCurveProxy::OpCall(double x) const
{
    const DataModel::Objects::IConstCaptureCurve* source = GetLiveFace();
    return source ? source->GetValue().GetValue(x) : 0.0;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
