#pragma once

#include "Zolva/Core/Core/Capture/TCapture.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <atomic>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The thread-safe live parameter: a value that one thread writes (the audio thread, for a filter's private
// outputs) while other threads read it and listen to it. Clamps and captures as CCaptureParam, with three
// differences: its events are thread-safe (CMTEventProvider), it has no value-set event (a SetValue that does not
// change the value notifies nothing), and it does not follow its descriptor (a later range change does not move
// the stored value; the next SetValue clamps to the range of that moment).
//
// Threads:
// - The owner configures the descriptor (GetParamInfo) before sharing the object and leaves it alone afterwards;
//   other threads then read it without a lock.
// - SetValue is called by one writer thread at a time. It never blocks, allocates or logs: the value is stored
//   with one indivisible 64-bit store, and the value-changed listeners run on the writer's thread only when the
//   event's lock can be taken without waiting. When another thread holds that lock (adding or removing a
//   listener), the notification is kept pending and made by the writer's next SetValue, changed value or not.
//   Listeners run inside the event's lock and must not wait for a thread that adds or removes a listener of the
//   same event.
// - GetValue and IsCaptured take no lock and may be called on any thread.
// - BeginCapture and EndCapture are made by one thread at a time; they notify with the event's lock (they may
//   wait for it), so they are not for the audio thread.
// - Listeners may be added and removed on any thread; an addition or removal waits while a notification of that
//   event runs on another thread.
//
// Not copyable; the owner holds it in place.
class CMTCaptureParam : public virtual ICaptureParam, public Core::TCapture<System::CMTEventProvider>
{
public:
    // A real-valued descriptor with range and default 0 and empty texts; the value is 0.
    CMTCaptureParam();
    // Notifies nothing; listeners still registered are dropped, not deleted.
    ~CMTCaptureParam() override;

    CMTCaptureParam(const CMTCaptureParam&) = delete;
    CMTCaptureParam& operator=(const CMTCaptureParam&) = delete;

    Core::IEventProvider& GetValueChangedEvent() override;
    // Any thread; no lock.
    double GetValue() const override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetInfo() override;
    // The writer thread: clamps into the descriptor's current range (NaN gives the maximum) and, when the stored
    // value changes (0.0 equals -0.0), stores it and notifies the value-changed event; see the class comment for
    // a notification that cannot run at once.
    void SetValue(double value) override;

    // The embedded descriptor, for configuring it before the object is shared.
    CParamInfo& GetParamInfo();

private:
    CParamInfo m_Info;
    std::atomic<double> m_Value;
    System::CMTEventProvider m_ValueChangedEvent;
    // Set by the writer when a change could not be notified at once; only the writer touches it.
    std::atomic<bool> m_NotificationPending;

    static_assert(std::atomic<double>::is_always_lock_free, "the writer must not take a lock to store the value");
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
