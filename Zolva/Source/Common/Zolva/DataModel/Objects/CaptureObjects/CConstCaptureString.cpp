#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureString.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstCaptureString::CConstCaptureString(const char* text) : m_Value(text), m_Captured(false) {}

CConstCaptureString::~CConstCaptureString() {}

Core::IEventProvider& CConstCaptureString::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

const char* CConstCaptureString::GetValue() const
{
    return m_Value.GetString();
}

const IConstStringInfo& CConstCaptureString::GetInfo() const
{
    return m_Info;
}

const IConstStringInfo& CConstCaptureString::GetInfo()
{
    return m_Info;
}

Core::IEventProvider& CConstCaptureString::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CConstCaptureString::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CConstCaptureString::IsCaptured() const
{
    return m_Captured;
}

CStringInfo& CConstCaptureString::GetStringInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
