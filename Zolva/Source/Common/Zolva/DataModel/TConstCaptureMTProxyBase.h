#pragma once

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Values/TIValue.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/CPostRelay.h"
#include "Zolva/DataModel/CSourceValueLock.h"
#include "Zolva/DataModel/TIConstCaptureObjectProxy.h"

#include <atomic>

namespace Zolva {
namespace DataModel {

// What every multi-thread proxy shares: a read-only capture object R (value type T, descriptor Info) that stands
// for a capture object living on another thread (the source), for the readers and writers of one thread (the
// proxy's thread). The Holder keeps the local copy that the proxy's thread sees, the pending copy that the source's
// side fills, and the pending captured flag (CParamFloatValueHolder, CStringValueHolder, TObjectValueHolder); the
// capture state the proxy's thread sees is the protocol of Core::CCapture (its flag, atomic, and its two events).
//
// Two invokers, neither owned: the source invoker (the source's thread, required) runs the connection, the
// disconnection and every write or gesture synchronously; the proxy invoker (the proxy's thread) receives the
// update and capture commands that the source's side posts. Without a proxy invoker (pull mode) nothing is posted
// and the proxy takes what is pending whenever its value or capture state is read.
//
// Source side: the source's events run the proxy's listeners. On the source invoker's thread a listener copies
// the source's value (or capture state) into the pending copy and posts the update (or capture) command when the
// local copy differs. On any other thread (a writer such as the audio thread) a listener neither locks, allocates
// nor posts: it only marks the proxy for a resynchronisation, which its next update (or capture update) makes by
// invoking a fresh read of the source on the source's thread. The source's side never waits for the proxy's thread.
//
// Posted commands go through a revocable relay (System::CPostRelay): one that runs after the proxy is destroyed does
// nothing, so the proxy thread's invoker may keep or drop them in any order.
//
// When the source invoker runs no commands (its loop is not running), the connection and the disconnection are made
// on the calling thread instead (no thread of that invoker can touch the source then), a resynchronisation reads the
// source there too, and a write or gesture is refused: the proxy keeps the state the source has.
//
// Threads: construction, destruction, reads, writes, gestures and the updates belong to the proxy's thread (in pull
// mode: the readers' thread), where all of the proxy's own events are notified. EnableProxyValueUpdate may be
// called from any thread. Construction, destruction, writes, gestures and resynchronisations wait for the source's
// thread. UpdateProxyValue notifies under the proxy's (recursive) lock, never under a lock of the holder.
//
// The source, both invokers and the threads behind them must outlive the proxy. Not copyable.
template <class R, class Info, class T, class Holder>
class TConstCaptureMTProxyBase : public virtual TIConstCaptureObjectProxy<R>, protected Core::CCapture
{
public:
    // Connects to the source through the source's thread: listens to its begin-capture, end-capture and
    // value-changed events (in that order) and takes its value and capture state. A proxy invoker may be null.
    TConstCaptureMTProxyBase(R& source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker& sourceInvoker)
        : m_pProxyInvoker(proxyInvoker), m_pSourceInvoker(&sourceInvoker), m_pSource(&source),
          m_pValueChangedListener(nullptr), m_pBeginCaptureListener(nullptr), m_pEndCaptureListener(nullptr),
          m_UpdateCommand(this, &IProxyValueUpdate::UpdateProxyValue),
          m_CaptureCommand(this, &TConstCaptureMTProxyBase::UpdateProxyCapture), m_UpdatesEnabled(true),
          m_ResyncDue(false)
    {
        RunOnSourceThread(&TConstCaptureMTProxyBase::ConnectToSource);
    }

    // Revokes what was posted, then disconnects from the source through the source's thread. Notifies nothing;
    // listeners on the proxy's own events are forgotten, not deleted.
    ~TConstCaptureMTProxyBase() override
    {
        m_Relay.Revoke();
        RunOnSourceThread(&TConstCaptureMTProxyBase::DisconnectFromSource);
    }

    TConstCaptureMTProxyBase(const TConstCaptureMTProxyBase&) = delete;
    TConstCaptureMTProxyBase& operator=(const TConstCaptureMTProxyBase&) = delete;

    // The proxy's own events, never the source's.
    Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChangedEvent; }
    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;

    // The local copy; in pull mode UpdateProxyValue runs first (and may notify). A text is never null and stays
    // valid until the local text is next replaced; an object stays valid until the next value-changed notification.
    T GetValue() const override
    {
        if (!m_pProxyInvoker)
            const_cast<TConstCaptureMTProxyBase*>(this)->UpdateProxyValue();
        return m_Holder.GetLocal();
    }

    // The source's descriptor, asked from the source at every call on the caller's thread.
    const Info& GetInfo() const override { return m_pSource->GetInfo(); }
    const Info& GetInfo() override { return m_pSource->GetInfo(); }

    // The captured flag; in pull mode UpdateProxyCapture runs first (and may notify).
    bool IsCaptured() const override
    {
        if (!m_pProxyInvoker)
            const_cast<TConstCaptureMTProxyBase*>(this)->UpdateProxyCapture();
        return Core::CCapture::IsCaptured();
    }

    // Under the lock, when updates are enabled: takes the pending copy into the local copy and notifies the
    // value-changed event when the local copy changed. A due resynchronisation is made first (outside the lock),
    // and then the capture state it read is published as well.
    void UpdateProxyValue() override
    {
        const bool resynced = ResyncIfDue();
        {
            Core::CAutoLock lock(m_Lock);
            if (m_UpdatesEnabled && m_Holder.TakePending())
                m_ValueChangedEvent.Notify();
        }
        if (resynced)
            PublishCapture();
    }

    // Stores the flag under the lock.
    void EnableProxyValueUpdate(bool enable) override
    {
        Core::CAutoLock lock(m_Lock);
        m_UpdatesEnabled = enable;
    }

    // What the capture command runs (proxy's thread; no lock; not affected by the updates flag): when the
    // captured flag differs from the pending one, takes it and notifies begin-capture (now captured) or end-capture.
    void UpdateProxyCapture()
    {
        ResyncIfDue();
        PublishCapture();
    }

    // On the source's thread: adds the listeners (begin-capture, end-capture, value-changed) and takes the
    // source's value as local and pending copy and its capture state as captured and pending captured.
    void ConnectToSource()
    {
        m_pBeginCaptureListener = new Core::TCommand<TConstCaptureMTProxyBase>(
            this, &TConstCaptureMTProxyBase::OnSourceBeginCapture);
        m_pSource->GetBeginCaptureEvent().AddListener(m_pBeginCaptureListener);
        m_pEndCaptureListener =
            new Core::TCommand<TConstCaptureMTProxyBase>(this, &TConstCaptureMTProxyBase::OnSourceEndCapture);
        m_pSource->GetEndCaptureEvent().AddListener(m_pEndCaptureListener);
        m_pValueChangedListener = new Core::TCommand<TConstCaptureMTProxyBase>(
            this, &TConstCaptureMTProxyBase::OnSourceValueChanged);
        m_pSource->GetValueChangedEvent().AddListener(m_pValueChangedListener);
        {
            CSourceValueLock lock(CSourceValueLock::Find(*m_pSource));
            m_Holder.Init(m_pSource->GetValue());
        }
        const bool captured = m_pSource->IsCaptured();
        SetCapturedFlag(captured);
        m_Holder.SetPendingCaptured(captured);
    }

    // On the source's thread: removes and destroys the begin-capture, end-capture and value-changed listeners. No
    // listener of the proxy runs after it returned.
    void DisconnectFromSource()
    {
        m_pSource->GetBeginCaptureEvent().RemoveListener(m_pBeginCaptureListener, true);
        m_pSource->GetEndCaptureEvent().RemoveListener(m_pEndCaptureListener, true);
        m_pSource->GetValueChangedEvent().RemoveListener(m_pValueChangedListener, true);
    }

    // The listeners' targets, run on the thread that notifies the source (see the class comment).
    void OnSourceValueChanged()
    {
        if (!IsSourceThread())
        {
            m_ResyncDue.store(true);
            return;
        }
        if (StorePendingFromSource() && m_pProxyInvoker)
            m_Relay.Post(*m_pProxyInvoker, m_UpdateCommand);
    }
    void OnSourceBeginCapture() { OnSourceCapture(true); }
    void OnSourceEndCapture() { OnSourceCapture(false); }

protected:
    // A write of the proxy's thread (writable proxies): stores the value locally, runs the source's SetValue on
    // the source's thread and waits; notifies value-changed when the local value changed and the source took the
    // write. The source may store something else without changing (a parameter already at the end of its range
    // clamps the write to the value it holds) and then notifies nothing, so the write reads the source's value
    // back on its thread and posts an update when it differs from the local copy. A refused write leaves the local
    // value as it was.
    template <class W>
    void WriteValue(W& source, T value)
    {
        const bool changed = m_Holder.BeginWrite(value);
        const bool accepted = m_pSourceInvoker->Invoke(new TWriteCommand<W>(*this, source, value), true);
        m_Holder.EndWrite(accepted);
        if (changed && accepted)
            m_ValueChangedEvent.Notify();
    }

    // A gesture of the proxy's thread (writable proxies): sets the captured flag, runs the source's BeginCapture
    // (or EndCapture) on the source's thread and waits, then notifies the proxy's event when the flag changed. A
    // refused gesture leaves the flag as it was.
    void WriteCapture(Core::ICapture& source, bool begin)
    {
        const bool changed = SetCapturedFlag(begin);
        const bool accepted = m_pSourceInvoker->Invoke(
            new Core::TCommand<Core::ICapture>(&source, begin ? &Core::ICapture::BeginCapture
                                                              : &Core::ICapture::EndCapture),
            true);
        if (!accepted)
        {
            if (changed)
                SetCapturedFlag(!begin);
            return;
        }
        if (changed)
            NotifyCaptureEvent(begin);
    }

private:
    typedef void (TConstCaptureMTProxyBase::*SourceStep)();

    // What a write runs on the source's thread: the source's SetValue, then the read-back of its value.
    template <class W>
    class TWriteCommand : public Core::ICommand
    {
    public:
        TWriteCommand(TConstCaptureMTProxyBase& proxy, W& source, const T& value)
            : m_Proxy(proxy), m_Source(source), m_Value(value)
        {
        }
        void Execute() override
        {
            static_cast<Core::TIValue<T>&>(m_Source).SetValue(m_Value);
            m_Proxy.PostSourceValueIfDifferent();
        }

    private:
        TConstCaptureMTProxyBase& m_Proxy;
        W& m_Source;
        T m_Value;
    };

    bool IsSourceThread() const { return m_pSourceInvoker->IsCurrentThread(); }

    // Runs a step on the source's thread and waits; runs it on the calling thread when the source invoker runs no
    // commands (refuses the command, which then did not run).
    void RunOnSourceThread(SourceStep step)
    {
        if (!m_pSourceInvoker->Invoke(new Core::TCommand<TConstCaptureMTProxyBase>(this, step), true))
            (this->*step)();
    }

    // Source's side: copies the source's value into the pending copy; true when an update is due.
    bool StorePendingFromSource()
    {
        CSourceValueLock lock(CSourceValueLock::Find(*m_pSource));
        return m_Holder.StorePending(m_pSource->GetValue());
    }

    // On the source's thread: stores the source's value as pending and posts the update when it differs from the
    // local copy.
    void PostSourceValueIfDifferent()
    {
        if (StorePendingFromSource() && m_pProxyInvoker)
            m_Relay.Post(*m_pProxyInvoker, m_UpdateCommand);
    }

    void OnSourceCapture(bool captured)
    {
        if (!IsSourceThread())
        {
            m_ResyncDue.store(true);
            return;
        }
        m_Holder.SetPendingCaptured(captured);
        if (Core::CCapture::IsCaptured() != captured && m_pProxyInvoker)
            m_Relay.Post(*m_pProxyInvoker, m_CaptureCommand);
    }

    // On the source's thread: reads the source's value and capture state into the pending copies; posts nothing.
    void Resync()
    {
        StorePendingFromSource();
        m_Holder.SetPendingCaptured(m_pSource->IsCaptured());
    }

    // Proxy's thread: makes a resynchronisation that a listener on another thread asked for. True when one ran.
    bool ResyncIfDue()
    {
        if (!m_ResyncDue.load())
            return false;
        m_ResyncDue.store(false);
        RunOnSourceThread(&TConstCaptureMTProxyBase::Resync);
        return true;
    }

    void PublishCapture()
    {
        const bool pending = m_Holder.IsPendingCaptured();
        if (SetCapturedFlag(pending))
            NotifyCaptureEvent(pending);
    }

    Core::CEventProvider m_ValueChangedEvent;
    System::IThreadInvoker* m_pProxyInvoker;
    System::IThreadInvoker* m_pSourceInvoker;
    Holder m_Holder;
    R* m_pSource;
    // Created and destroyed on the source's thread.
    Core::ICommand* m_pValueChangedListener;
    Core::ICommand* m_pBeginCaptureListener;
    Core::ICommand* m_pEndCaptureListener;
    Core::TCommand<IProxyValueUpdate> m_UpdateCommand;
    Core::TCommand<TConstCaptureMTProxyBase> m_CaptureCommand;
    System::CCriticalSection m_Lock;
    // Guarded by m_Lock.
    bool m_UpdatesEnabled;
    // Set by a listener that ran on a thread other than the source's.
    std::atomic<bool> m_ResyncDue;
    System::CPostRelay m_Relay;
};

} // namespace DataModel
} // namespace Zolva
