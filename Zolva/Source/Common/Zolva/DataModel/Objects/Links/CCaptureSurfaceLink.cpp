/*
 * Joins a surface source to a surface target, leaving all forwarding to the shared link template
 * and adding no comparison.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureSurfaceLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureSurfaceLink::CCaptureSurfaceLink(IConstCaptureSurface* source, ICaptureSurface* target)
    : TCaptureObjectLink<IConstCaptureSurface, ICaptureSurface>(source, target)
{
}

CCaptureSurfaceLink::~CCaptureSurfaceLink() {}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
