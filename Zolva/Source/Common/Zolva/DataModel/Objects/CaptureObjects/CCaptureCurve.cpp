/*
 * Sets the curve by handing the given function to SetClone, adding no checks of its own.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureCurve::CCaptureCurve() {}

CCaptureCurve::~CCaptureCurve() {}

void CCaptureCurve::SetValue(const Math::IFunction& function)
{
    SetClone(function);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
