/*
 * Keeps the last message in three atomics and announces it through two events. The setters store
 * first and then call Notify, so listeners find the new values; the change event goes before the
 * message event, which is attempted even when nothing changed.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CMIDICCMessage::CMIDICCMessage() : m_Channel(0), m_Number(0), m_Value(0), m_ChangePending(false) {}

CMIDICCMessage::~CMIDICCMessage() {}

int CMIDICCMessage::GetChannel() const
{
    return m_Channel.load();
}

int CMIDICCMessage::GetNumber() const
{
    return m_Number.load();
}

int CMIDICCMessage::GetValue() const
{
    return m_Value.load();
}

Core::IEventProvider& CMIDICCMessage::GetChangeEvent()
{
    return m_ChangeEvent;
}

Core::IEventProvider& CMIDICCMessage::GetMessageEvent()
{
    return m_MessageEvent;
}

void CMIDICCMessage::SetChannel(int channel)
{
    Notify(Store(m_Channel, channel));
}

void CMIDICCMessage::SetNumber(int number)
{
    Notify(Store(m_Number, number));
}

void CMIDICCMessage::SetValue(int value)
{
    Notify(Store(m_Value, value));
}

void CMIDICCMessage::Set(const IConstMIDICCMessage& message, bool force)
{
    const int value = message.GetValue();
    const int channel = message.GetChannel();
    const int number = message.GetNumber();
    // With force, an equal message still counts as a change.
    const bool changed = force || value != m_Value.load() || channel != m_Channel.load() || number != m_Number.load();
    if (changed)
    {
        m_Value.store(value);
        m_Channel.store(channel);
        m_Number.store(number);
    }
    Notify(changed);
}

bool CMIDICCMessage::Store(std::atomic<int>& field, int value)
{
    if (field.load() == value)
        return false;
    field.store(value);
    return true;
}

void CMIDICCMessage::Notify(bool changed)
{
    // A failed attempt leaves m_ChangePending set: if SetValue(64) changes the value while the
    // event is busy, a second SetValue(64) stores nothing but still tries the change event again.
    if (changed || m_ChangePending)
        m_ChangePending = !m_ChangeEvent.TryNotify();
    m_MessageEvent.TryNotify();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
