#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCustomProperty.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureCustomProperty::CCaptureCustomProperty() {}

CCaptureCustomProperty::~CCaptureCustomProperty() {}

void CCaptureCustomProperty::SetValue(const IDynamicPropertyValue& value)
{
    IDynamicPropertyValue* clone = value.Clone();
    if (!clone)
        return;
    m_Value.Set(clone, true);
    m_ValueChangedEvent.Notify();
}

void CCaptureCustomProperty::BeginCapture()
{
    if (m_Captured)
        return;
    m_Captured = true;
    m_BeginCaptureEvent.Notify();
}

void CCaptureCustomProperty::EndCapture()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_EndCaptureEvent.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
