/*
 * Stores a text and raises its event after each assignment, so a listener that calls GetValue
 * during the notification gets the new text.
 */
#include "Zolva/DataModel/CCaptureText.h"

namespace Zolva {
namespace DataModel {

CCaptureText::CCaptureText(const char* text) : m_Text(text) {}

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

} // namespace DataModel
} // namespace Zolva
