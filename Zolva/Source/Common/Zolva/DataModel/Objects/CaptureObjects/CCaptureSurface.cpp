/*
 * Sets a surface by passing the function to the inherited SetClone, so the caller's object is not
 * kept.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureSurface::CCaptureSurface() {}

CCaptureSurface::~CCaptureSurface() {}

void CCaptureSurface::SetValue(const Math::IBinaryFunction& function)
{
    SetClone(function);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
