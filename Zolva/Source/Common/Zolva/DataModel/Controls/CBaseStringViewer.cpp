/*
 * Presents a followed string as a capture object of its own. Value and descriptor are read from
 * that string on each call, with no cached text, while m_ValueRelay repeats its value event. The
 * capture flag and events come from m_OwnCapture and say nothing of the followed string's
 * gestures.
 */
#include "Zolva/DataModel/Controls/CBaseStringViewer.h"

#include "Zolva/Core/Core/Strings/CCharString.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Controls {

CBaseStringViewer::CBaseStringViewer(Objects::IConstCaptureString& string)
    : m_pString(&string), m_ValueRelay(&m_ValueChangedEvent, &Core::CEventProvider::Notify)
{
    // m_pString already points at the same string, so this call serves to register the relay; the
    // texts match and nothing is notified.
    SetString(string);
}

CBaseStringViewer::~CBaseStringViewer()
{
    m_pString->GetValueChangedEvent().RemoveListener(&m_ValueRelay);
}

Core::IEventProvider& CBaseStringViewer::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

const char* CBaseStringViewer::GetValue() const
{
    return m_pString->GetValue();
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() const
{
    // The cast selects the const overload of GetInfo, since m_pString points to a non-const object
    // even in a const method.
    return static_cast<const Objects::IConstCaptureString*>(m_pString)->GetInfo();
}

const Objects::IConstStringInfo& CBaseStringViewer::GetInfo()
{
    return m_pString->GetInfo();
}

Core::IEventProvider& CBaseStringViewer::GetBeginCaptureEvent()
{
    return m_OwnCapture.GetBeginCaptureEvent();
}

Core::IEventProvider& CBaseStringViewer::GetEndCaptureEvent()
{
    return m_OwnCapture.GetEndCaptureEvent();
}

bool CBaseStringViewer::IsCaptured() const
{
    return m_OwnCapture.IsCaptured();
}

void CBaseStringViewer::SetString(Objects::IConstCaptureString& string)
{
    m_pString->GetValueChangedEvent().RemoveListener(&m_ValueRelay);
    const char* previous = m_pString->GetValue();
    // Copied so that the comparison does not depend on the old string keeping its buffer.
    const Core::CCharString previousText(previous ? previous : "");
    m_pString = &string;
    m_pString->GetValueChangedEvent().AddListener(m_ValueRelay);
    const char* text = m_pString->GetValue();
    if (std::strcmp(previousText.GetString(), text ? text : "") != 0)
        m_ValueChangedEvent.Notify();
}

bool CBaseStringViewer::BeginOwnCapture()
{
    if (m_OwnCapture.IsCaptured())
        return false;
    m_OwnCapture.BeginCapture();
    return true;
}

bool CBaseStringViewer::EndOwnCapture()
{
    if (!m_OwnCapture.IsCaptured())
        return false;
    m_OwnCapture.EndCapture();
    return true;
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
