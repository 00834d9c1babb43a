#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"

#include <atomic>

namespace Zolva {
namespace Core {

// The one implementation of the capture protocol: a captured flag, false at construction, and the two events of
// type E (CEventProvider, or System::CMTEventProvider for objects that other threads listen to). CCapture is this
// over CEventProvider.
//
// Derived publicly by objects that are captured themselves; derived protected by read-only objects, which publish
// the three IConstCapture operations with using-declarations and keep BeginCapture and EndCapture to follow the
// gestures of their sources. Takes no lock of its own: listeners run synchronously inside BeginCapture and
// EndCapture on the caller's thread; the flag is atomic, so IsCaptured may be asked on any thread.
template <class E>
class TCapture : public virtual ICapture
{
public:
    TCapture() : m_Captured(false) {}
    // Destroys the events without notifying; listeners still registered are forgotten, not deleted.
    ~TCapture() override {}

    TCapture(const TCapture&) = delete;
    TCapture& operator=(const TCapture&) = delete;

    IEventProvider& GetBeginCaptureEvent() override { return m_BeginCaptureEvent; }
    IEventProvider& GetEndCaptureEvent() override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_Captured.load(); }

    void BeginCapture() override
    {
        if (SetCapturedFlag(true))
            m_BeginCaptureEvent.Notify();
    }
    void EndCapture() override
    {
        if (SetCapturedFlag(false))
            m_EndCaptureEvent.Notify();
    }

protected:
    // For objects that publish a gesture state at a moment of their own choosing: changes the flag alone and
    // answers whether it changed; the owner then notifies the matching event with NotifyCaptureEvent.
    bool SetCapturedFlag(bool captured) { return m_Captured.exchange(captured) != captured; }
    // Notifies the begin-capture event (true) or the end-capture event (false), whatever the flag.
    void NotifyCaptureEvent(bool begin) { (begin ? m_BeginCaptureEvent : m_EndCaptureEvent).Notify(); }
    // The same without waiting, for event types that have a non-blocking pass (System::CMTEventProvider::TryNotify):
    // false when the pass could not run at once.
    bool TryNotifyCaptureEvent(bool begin) { return (begin ? m_BeginCaptureEvent : m_EndCaptureEvent).TryNotify(); }

private:
    E m_BeginCaptureEvent;
    E m_EndCaptureEvent;
    std::atomic<bool> m_Captured;
};

} // namespace Core
} // namespace Zolva
