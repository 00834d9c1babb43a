/*
 * Evaluates a model surface at the x and y a script passes. The surface object is looked up and
 * its function fetched on every call, so no function is kept between calls.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASConstCaptureSurfaceProxy.h"

namespace Zolva {
namespace AppEngineAngelScript {

CASConstCaptureSurfaceProxy::CASConstCaptureSurfaceProxy(CASProxyPool* pool,
                                                     DataModel::Objects::IConstCaptureSurface* source)
    : TASFaceProxy(pool, source)
{
}

double CASConstCaptureSurfaceProxy::OpCall(double x, double y) const
{
    const DataModel::Objects::IConstCaptureSurface* source = GetLiveFace();
    return source ? source->GetValue().GetValue(x, y) : 0.0;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
