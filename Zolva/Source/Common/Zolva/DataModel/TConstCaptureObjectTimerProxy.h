#pragma once

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/ClampRefreshTime.h"
#include "Zolva/DataModel/CSourceValueLock.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"
#include "Zolva/DataModel/TIConstCaptureObjectTimerProxy.h"
#include "Zolva/DataModel/TProxyLocalCopy.h"

#include <atomic>

namespace Zolva {
namespace DataModel {

// A read-only timer proxy of a curve, surface, string or custom property: stands for a capture object (the
// source) that other threads change, in front of readers on the thread of a timer provider. Instantiated for
// T = const Math::IFunction& (IConstCurveInfo), const Math::IBinaryFunction& (IConstSurfaceInfo), const char*
// (IConstStringInfo) and const Objects::IDynamicPropertyValue& (IConstCustomPropertyInfo).
//
// The source's events only store flags in the proxy (one atomic store each: no lock, no allocation, no listener
// of the readers' side runs on the source's thread). The proxy publishes on its tick, which the timer provider
// runs every refresh period (50 ms until set): the capture state the source reported, and one value-changed
// notification for any number of signalled changes. It copies the source's value lazily: a tick with a change
// pending only drops the local copy; the next GetValue takes a new copy (the Clone of an object, a heap copy of
// a text), so a value nobody reads is never copied, and a value is copied at most once per change.
//
// A source whose value another thread replaces implements Core::ILock as well (see CSourceValueLock); the proxy
// holds that lock while it reads and copies the value, so it never copies an object that is being destroyed.
//
// Threads: construction, destruction, the tick, GetValue and the other operations run on the timer provider's
// thread, where all of the proxy's notifications are raised. EnableProxyValueUpdate may be called from any
// thread. UpdateProxyValue holds the proxy's (recursive) lock for its whole run, notifications included.
//
// The capture state it publishes is the protocol of Core::CCapture (its flag and its two events), set only by the
// tick and, in the writable proxy, by a gesture.
//
// The proxy owns its timer command and its local copy; it owns neither the source nor the timer provider, which
// must exist before it and outlive it. Not copyable.
template <class T, class Info>
class TConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<T, Info>>,
                                      protected Core::CCapture
{
public:
    typedef TIConstCaptureObject<T, Info> Source;

    // Listens to the source's begin-capture, end-capture and value-changed events (in that order), registers the
    // tick with the timer provider at 50 ms, and starts with the source's capture state (a capture in progress is
    // never published as begun). The local copy starts empty.
    TConstCaptureObjectTimerProxy(Source& source, System::ITimerProvider& timerProvider)
        : m_ChangePending(false), m_SourceCaptured(false), m_pSource(&source),
          m_pSourceLock(CSourceValueLock::Find(source)), m_pTimerProvider(&timerProvider), m_pTimerCommand(nullptr),
          m_ValueChangedListener(this, &TConstCaptureObjectTimerProxy::OnSourceValueChanged),
          m_BeginCaptureListener(this, &TConstCaptureObjectTimerProxy::OnSourceBeginCapture),
          m_EndCaptureListener(this, &TConstCaptureObjectTimerProxy::OnSourceEndCapture), m_Running(true),
          m_RefreshTime(DefaultRefreshTime), m_UpdatesEnabled(true)
    {
        m_pSource->GetBeginCaptureEvent().AddListener(&m_BeginCaptureListener);
        m_pSource->GetEndCaptureEvent().AddListener(&m_EndCaptureListener);
        m_pSource->GetValueChangedEvent().AddListener(&m_ValueChangedListener);
        m_pTimerCommand = new Core::TCommand<TConstCaptureObjectTimerProxy>(
            this, &TConstCaptureObjectTimerProxy::OnRefreshTimer);
        m_pTimerProvider->AddTimer(m_RefreshTime, m_pTimerCommand);
        const bool captured = m_pSource->IsCaptured();
        SetCapturedFlag(captured);
        m_SourceCaptured.store(captured);
    }

    // Removes the listeners from the source and the tick from the timer provider, then frees the local copy.
    // Notifies nothing; listeners on the proxy's own events are forgotten, not deleted.
    ~TConstCaptureObjectTimerProxy() override
    {
        m_pSource->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureListener);
        m_pSource->GetEndCaptureEvent().RemoveListener(&m_EndCaptureListener);
        m_pSource->GetValueChangedEvent().RemoveListener(&m_ValueChangedListener);
        m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    }

    TConstCaptureObjectTimerProxy(const TConstCaptureObjectTimerProxy&) = delete;
    TConstCaptureObjectTimerProxy& operator=(const TConstCaptureObjectTimerProxy&) = delete;

    // The proxy's own events, never the source's.
    Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChangedEvent; }

    // The local copy, taken from the source first when it is empty. The object (or text) returned stays valid
    // until the proxy's next value-changed notification; listeners read the value again when notified. A null
    // text is not copied, so every read asks the source again until it has a text.
    T GetValue() const override
    {
        if (m_LocalCopy.IsEmpty())
        {
            CSourceValueLock lock(m_pSourceLock);
            T value = m_pSource->GetValue();
            m_LocalCopy.Assign(value);
            // A null text; or an object whose Clone failed, which is then shown directly.
            if (m_LocalCopy.IsEmpty())
                return value;
        }
        return m_LocalCopy.Get();
    }

    // The source's descriptor, asked from the source at every call.
    const Info& GetInfo() const override { return m_pSource->GetInfo(); }
    const Info& GetInfo() override { return m_pSource->GetInfo(); }

    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;

    // Removes the tick and registers a new one at the period, at least MinRefreshTime; stores the period. Done at
    // every call, also for an unchanged period.
    void SetRefreshTime(int milliseconds) override
    {
        const int period = ClampRefreshTime(milliseconds);
        m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
        m_pTimerCommand = new Core::TCommand<TConstCaptureObjectTimerProxy>(
            this, &TConstCaptureObjectTimerProxy::OnRefreshTimer);
        m_pTimerProvider->AddTimer(period, m_pTimerCommand);
        m_RefreshTime = period;
    }
    int GetRefreshTime() const override { return m_RefreshTime; }

    // The capture state last published; it may lag behind the source by up to one tick.
    using Core::CCapture::IsCaptured;

    // Under the lock: when a change is pending and updates are enabled, clears the pending flag, drops the local
    // copy and notifies the value-changed event (also when the new value turns out equal). The copy is taken by
    // the next GetValue.
    void UpdateProxyValue() override
    {
        Core::CAutoLock lock(m_Lock);
        if (!m_UpdatesEnabled || !m_ChangePending.load())
            return;
        m_ChangePending.store(false);
        m_LocalCopy.Clear();
        m_ValueChangedEvent.Notify();
    }

    void EnableProxyValueUpdate(bool enable) override
    {
        Core::CAutoLock lock(m_Lock);
        m_UpdatesEnabled = enable;
    }

    // The tick. Unless paused: publishes the source's capture state (begin-capture before the value, end-capture
    // after it), then UpdateProxyValue. A capture that began and ended on the source between two ticks is not
    // published.
    virtual void OnRefreshTimer()
    {
        if (!m_Running.load())
            return;
        const bool sourceCaptured = m_SourceCaptured.load();
        const bool changed = SetCapturedFlag(sourceCaptured);
        if (changed && sourceCaptured)
            NotifyCaptureEvent(true);
        this->UpdateProxyValue();
        if (changed && !Core::CCapture::IsCaptured())
            NotifyCaptureEvent(false);
    }

    // Paused, the ticks publish nothing while the flags keep collecting the source's changes; the first tick
    // after resuming publishes what accumulated. Nothing is published at the switch itself. No lock.
    bool IsPaused() const { return !m_Running.load(); }
    void SetPaused(bool paused) { m_Running.store(!paused); }

protected:
    static constexpr int DefaultRefreshTime = 50;

    // The listeners' targets, run on whatever thread notifies the source: each stores one flag.
    void OnSourceValueChanged() { m_ChangePending.store(true); }
    void OnSourceBeginCapture() { m_SourceCaptured.store(true); }
    void OnSourceEndCapture() { m_SourceCaptured.store(false); }

    // Takes the source's current value into the local copy (under the source's value lock).
    void CopyFromSource()
    {
        CSourceValueLock lock(m_pSourceLock);
        m_LocalCopy.Assign(m_pSource->GetValue());
    }

    Core::CEventProvider m_ValueChangedEvent;
    // Shared with the threads that notify the source.
    std::atomic<bool> m_ChangePending;
    std::atomic<bool> m_SourceCaptured;
    mutable TProxyLocalCopy<T> m_LocalCopy;
    Source* m_pSource;
    Core::ILock* m_pSourceLock;
    System::ITimerProvider* m_pTimerProvider;
    Core::ICommand* m_pTimerCommand;
    Core::TCommand<TConstCaptureObjectTimerProxy> m_ValueChangedListener;
    Core::TCommand<TConstCaptureObjectTimerProxy> m_BeginCaptureListener;
    Core::TCommand<TConstCaptureObjectTimerProxy> m_EndCaptureListener;
    std::atomic<bool> m_Running;
    int m_RefreshTime;
    System::CCriticalSection m_Lock;
    // Guarded by m_Lock.
    bool m_UpdatesEnabled;
};

} // namespace DataModel
} // namespace Zolva
