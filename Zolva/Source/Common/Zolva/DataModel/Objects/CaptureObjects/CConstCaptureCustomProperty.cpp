#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureCustomProperty.h"

#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstCaptureCustomProperty::CConstCaptureCustomProperty(const IDynamicPropertyValue* value, bool owned)
    : m_Value(value ? value : new CEmptyDynamicPropertyValue(), value ? owned : true), m_Captured(false)
{
}

CConstCaptureCustomProperty::~CConstCaptureCustomProperty() {}

Core::IEventProvider& CConstCaptureCustomProperty::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

const IDynamicPropertyValue& CConstCaptureCustomProperty::GetValue() const
{
    return *m_Value.Get();
}

const IConstCustomPropertyInfo& CConstCaptureCustomProperty::GetInfo() const
{
    return m_Info;
}

const IConstCustomPropertyInfo& CConstCaptureCustomProperty::GetInfo()
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureCustomProperty::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CConstCaptureCustomProperty::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CConstCaptureCustomProperty::IsCaptured() const
{
    return m_Captured;
}

CCustomPropertyInfo& CConstCaptureCustomProperty::GetCustomPropertyInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
