/*
 * Fills a preallocated array of event records from the front and counts how many are in use. Both
 * send methods end in AddEvent, which alone writes records. The view returned by GetEvents reads
 * the same array and count, so a reference to it follows later adds and clears. Clear resets only
 * the count, and the next adds overwrite the old records.
 */
#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

CBufferMIDITarget::CBufferMIDITarget(int capacity) : m_Count(0), m_View(*this)
{
    if (capacity > 0)
        m_Events.Resize(capacity);
}

CBufferMIDITarget::~CBufferMIDITarget() {}

bool CBufferMIDITarget::AddEvent(const IConstMIDIEvent& event)
{
    if (m_Count >= m_Events.GetCount())
        return false;
    CMIDIEvent& stored = m_Events[m_Count];
    stored.SetSize(event.GetSize());
    stored.SetTime(event.GetTime());
    unsigned char* bytes = stored.GetData();
    const unsigned char* source = event.GetData();
    // All four bytes are written whatever the size, so nothing of an earlier event survives in a
    // reused record.
    for (int i = 0; i < 4; ++i)
        bytes[i] = source ? source[i] : 0;
    ++m_Count;
    return true;
}

bool CBufferMIDITarget::AddEvents(const Zolva::Containers::IConstVector<IConstMIDIEvent>& events)
{
    const int count = events.GetCount();
    for (int i = 0; i < count; ++i)
        if (!AddEvent(events.GetItem(i)))
            return false;
    return true;
}

bool CBufferMIDITarget::SendEvent(const IConstMIDIEvent& event)
{
    return AddEvent(event);
}

bool CBufferMIDITarget::SendEvents(const Zolva::Containers::IConstVector<IConstMIDIEvent>& events)
{
    return AddEvents(events);
}

const Zolva::Containers::IConstVector<IConstMIDIEvent>& CBufferMIDITarget::GetEvents() const
{
    return m_View;
}

void CBufferMIDITarget::Clear()
{
    m_Count = 0;
}

int CBufferMIDITarget::GetCapacity() const
{
    return m_Events.GetCount();
}

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
