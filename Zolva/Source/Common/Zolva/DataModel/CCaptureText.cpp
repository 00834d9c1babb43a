#include "Zolva/DataModel/CCaptureText.h"

namespace Zolva {
namespace DataModel {

CCaptureText::CCaptureText(const char* text) : m_Text(text), m_Captured(false) {}

CCaptureText::~CCaptureText() {}

Core::IEventProvider& CCaptureText::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

const char* CCaptureText::GetValue() const
{
    return m_Text.GetString();
}

void CCaptureText::SetValue(const char* text)
{
    m_Text = text;
    m_ValueChangedEvent.Notify();
}

Core::IEventProvider& CCaptureText::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CCaptureText::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CCaptureText::IsCaptured() const
{
    return m_Captured;
}

void CCaptureText::BeginCapture()
{
    if (m_Captured)
        return;
    m_Captured = true;
    m_BeginCaptureEvent.Notify();
}

void CCaptureText::EndCapture()
{
    if (!m_Captured)
        return;
    m_Captured = false;
    m_EndCaptureEvent.Notify();
}

} // namespace DataModel
} // namespace Zolva
