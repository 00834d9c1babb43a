/*
 * Sets a custom property by handing the value to the inherited SetClone, so the caller's own
 * object is not kept.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureCustomProperty::CCaptureCustomProperty() {}

CCaptureCustomProperty::~CCaptureCustomProperty() {}

void CCaptureCustomProperty::SetValue(const IDynamicPropertyValue& value)
{
    SetClone(value);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
