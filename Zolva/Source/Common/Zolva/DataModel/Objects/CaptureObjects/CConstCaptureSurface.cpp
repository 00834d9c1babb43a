/*
 * Pairs a two-variable function with its descriptor and lends out both by reference, with an
 * averaging function standing in for null.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureSurface.h"

#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstCaptureSurface::CConstCaptureSurface(const Math::IBinaryFunction* function, bool owned)
    : TConstCaptureObjectBase(function ? function : Math::FunctionsLibrary::GetAverageFunction().Clone(), function ? owned : true)
{
}

CConstCaptureSurface::~CConstCaptureSurface() {}

const Math::IBinaryFunction& CConstCaptureSurface::GetValue() const
{
    return *m_Value.Get();
}

CSurfaceInfo& CConstCaptureSurface::GetSurfaceInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
