#pragma once

#include "Zolva/Audio/Plugin/IMIDICCMessage.h"
#include "Zolva/Core/System/CMTEventProvider.h"

#include <atomic>

namespace Zolva {
namespace Audio {
namespace Plugin {

// The observable last controller message of an instance (channel 0, number 0, value 0 at construction). The
// instance's MIDI dispatch sets it on the audio thread; MIDI learn and the editor listen to it, the editor through
// a timer proxy (CConstMIDICCMessageTimerProxy).
//
// Threads: the three values are atomic; a Set stores them one after the other, so a reader on another thread may
// see a partly new message until the events have fired. One writer thread at a time. The setters never wait: they
// notify with the events' TryNotify, and a change notification that cannot run at once (another thread is adding,
// removing or notifying listeners of that event) is made by the next setter call, as is the message notification,
// which every call makes anyway. Listeners run on the writer's thread, inside the event's lock, and must not
// block. Not copyable.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    CMIDICCMessage();
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CMIDICCMessage() override;

    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;

    int GetChannel() const override;
    int GetNumber() const override;
    int GetValue() const override;
    Core::IEventProvider& GetChangeEvent() override;
    Core::IEventProvider& GetMessageEvent() override;

    void SetChannel(int channel) override;
    void SetNumber(int number) override;
    void SetValue(int value) override;
    // Reads value, channel and number of the message, in that order.
    void Set(const IConstMIDICCMessage& message, bool force) override;

private:
    // Stores the value; true when it differed.
    static bool Store(std::atomic<int>& field, int value);
    // The change event (when changed or still pending), then the message event; neither waits.
    void Notify(bool changed);

    std::atomic<int> m_Channel;
    std::atomic<int> m_Number;
    std::atomic<int> m_Value;
    System::CMTEventProvider m_ChangeEvent;
    System::CMTEventProvider m_MessageEvent;
    // Only the writer thread touches it.
    bool m_ChangePending;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
