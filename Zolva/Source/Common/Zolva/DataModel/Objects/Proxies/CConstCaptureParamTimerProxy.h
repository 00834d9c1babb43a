#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/TIConstCaptureObjectTimerProxy.h"

#include <atomic>

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only timer proxy of a parameter: stands for a parameter (the source) that other threads change (the
// audio thread, host automation, the instance's message loop), in front of readers on the thread of a timer
// provider. What the plug-in core publishes as "dsp.output%d" and the like.
//
// The source's events only store flags in the proxy (one atomic store each: no lock, no allocation, no listener
// of the readers' side runs on the source's thread). The proxy keeps its own copy of the value and publishes on its
// tick, which the timer provider runs every refresh period (50 ms until set): the capture state the source
// reported, then the value. Without the poll flag a tick reads the source only after it signalled a change and
// then notifies value-changed, also when the value turned out equal; with the poll flag every tick reads the source
// and notifies only a real change (a NaN, old or new, is never a change).
//
// A source that implements Core::ILock (see CSourceValueLock) is read under that lock.
//
// Threads: construction, destruction, the tick and the other operations run on the timer provider's thread,
// where all of the proxy's notifications are raised; GetValue may be called on any thread. EnableProxyValueUpdate
// may be called from any thread. UpdateProxyValue holds the proxy's (recursive) lock for its whole run,
// notifications included.
//
// The proxy owns its timer command; it owns neither the source nor the timer provider, which must exist before it
// and outlive it. Not copyable.
class CConstCaptureParamTimerProxy : public virtual TIConstCaptureObjectTimerProxy<IConstCaptureParam>,
                                     protected Core::CCapture
{
public:
    // Listens to the source's begin-capture, end-capture and value-changed events (in that order), reads the
    // source's value, registers the tick with the timer provider at 50 ms, and starts with the source's capture
    // state (a capture in progress is never published as begun).
    CConstCaptureParamTimerProxy(IConstCaptureParam& source, System::ITimerProvider& timerProvider);
    // Removes the listeners from the source and the tick from the timer provider. Notifies nothing; listeners on
    // the proxy's own events are forgotten, not deleted.
    ~CConstCaptureParamTimerProxy() override;

    CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
    CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;

    // The proxy's own events, never the source's.
    Core::IEventProvider& GetValueChangedEvent() override;
    // The local copy. Any thread; no lock.
    double GetValue() const override;
    // The source's descriptor, asked from the source at every call.
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetInfo() override;
    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    // The capture state last published; it may lag behind the source by up to one tick.
    using Core::CCapture::IsCaptured;
    // Removes the tick and registers a new one at the period, at least MinRefreshTime; stores the period. Done
    // at every call, also for an unchanged period.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    // Under the lock: when (a change is pending or the poll flag is set) and updates are enabled, clears the
    // pending flag, reads the source and notifies the value-changed event when the value changed or the poll
    // flag is clear.
    void UpdateProxyValue() override;
    void EnableProxyValueUpdate(bool enable) override;
    // The tick. Unless paused: publishes the source's capture state (begin-capture before the value, end-capture
    // after it), then UpdateProxyValue. A capture that began and ended on the source between two ticks is not
    // published.
    virtual void OnRefreshTimer();

    // Paused, the ticks publish nothing while the flags keep collecting the source's changes; the first tick
    // after resuming publishes what accumulated (one value notification for any number of changes). Nothing is
    // published at the switch itself. No lock.
    bool IsPaused() const;
    void SetPaused(bool paused);
    // The poll flag: set, every tick reads the source (for sources that change without signalling). No lock.
    void SetPollFlag(bool poll);

protected:
    static constexpr int DefaultRefreshTime = 50;

    // The listeners' targets, run on whatever thread notifies the source: each stores one flag.
    void OnSourceValueChanged();
    void OnSourceBeginCapture();
    void OnSourceEndCapture();
    // The source's value, read under the source's value lock.
    double ReadSource() const;

    Core::CEventProvider m_ValueChangedEvent;
    // Shared with the threads that notify the source.
    std::atomic<bool> m_SourceCaptured;
    std::atomic<bool> m_ChangePending;
    std::atomic<double> m_Value;
    IConstCaptureParam* m_pSource;
    Core::ILock* m_pSourceLock;
    System::ITimerProvider* m_pTimerProvider;
    Core::TCommand<CConstCaptureParamTimerProxy> m_ValueChangedListener;
    Core::ICommand* m_pTimerCommand;
    Core::TCommand<CConstCaptureParamTimerProxy> m_BeginCaptureListener;
    Core::TCommand<CConstCaptureParamTimerProxy> m_EndCaptureListener;
    std::atomic<bool> m_Running;
    int m_RefreshTime;
    System::CCriticalSection m_Lock;
    // Guarded by m_Lock.
    bool m_UpdatesEnabled;
    std::atomic<bool> m_PollFlag;

private:
    Core::ICommand* CreateTimerCommand();
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
