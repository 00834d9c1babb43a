/*
 * Forwards both ends to the TCaptureObjectLink base, which does the linking; the class adds no
 * state of its own.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureCurveLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureCurveLink::CCaptureCurveLink(IConstCaptureCurve* source, ICaptureCurve* target)
    : TCaptureObjectLink<IConstCaptureCurve, ICaptureCurve>(source, target)
{
}

CCaptureCurveLink::~CCaptureCurveLink() {}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
