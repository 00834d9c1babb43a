#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/System/CPreciseCPUWatch.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/ClampRefreshTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/OverTimeHistory.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include <type_traits>
#include <utility>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The common body of the read-only objects that show the recent history of a source (CCurveFromParamOverTime,
// CCaptureSurfaceFromCurveOverTime): the timer that samples the source, the refresh period, the duration, the
// pause, the clock and the descriptor whose x axis is the time axis ("time", "s", from -duration to 0). I is the
// capture object interface, InfoClass the descriptor, History the swept history and S the source's interface.
//
// D, the derived class, says what differs, all static:
// - DefaultRefreshTime (ms) and MaxSamples (the largest history);
// - NotifiesHistoryChanges: whether detaching the source and setting the duration notify the value-changed event;
// - AdoptSourceInfo(info, history, source): copies the source's descriptor into the axes and the history's default;
// - ResetDefault(history): the history's default without source;
// - AddSample(history, seconds, source) and SizeHistory(history, count).
//
// The object never captures. Everything runs on the timer provider's thread. Not copyable.
template <class D, class I, class InfoClass, class History, class S>
class TOverTimeObject : public virtual I, public virtual Core::IRefreshTime, protected Core::CCapture
{
public:
    typedef std::remove_reference_t<decltype(std::declval<I&>().GetInfo())> Info;
    typedef decltype(std::declval<const I&>().GetValue()) Value;

    // Leaves the object without source: the ticks sample nothing and the history gets its default without source.
    void Disconnect() override { DetachSource(); }
    // Registers a new tick at the period, at least MinRefreshTime, and sizes (empties) the history.
    void SetRefreshTime(int milliseconds) override
    {
        m_RefreshTime = ClampRefreshTime(milliseconds);
        m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
        m_pTimerCommand = new Core::TCommand<TOverTimeObject>(this, &TOverTimeObject::OnRefreshTimer);
        m_pTimerProvider->AddTimer(m_RefreshTime, m_pTimerCommand);
        ResizeHistory();
    }
    int GetRefreshTime() const override { return m_RefreshTime; }
    Info& GetInfo() const override { return m_Info; }
    Info& GetInfo() override { return m_Info; }
    // The history: the same object for the object's whole life.
    Value GetValue() const override { return m_History; }
    Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChangedEvent; }
    // Never notified.
    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    // False.
    using Core::CCapture::IsCaptured;

    // Makes the object the source; what of its descriptor the history adopts is D's. The samples of the previous
    // source stay until they age out.
    void Connect(S& source)
    {
        DetachSource();
        m_pSource = &source;
        D::AdoptSourceInfo(m_Info, m_History, source);
        source.GetInfo().GetEventProvider().AddListener(&m_SourceInfoListener);
    }
    // The duration shown, in milliseconds (a negative one counts as 0): gives the history its duration, sizes
    // (empties) it and sets the time axis.
    void SetDuration(int milliseconds)
    {
        m_Duration = OverTimeHistory::ClampDuration(milliseconds);
        m_History.SetDuration(m_Duration * 0.001);
        ResizeHistory();
        const CParamInfo timeAxis(2, -m_Duration * 0.001, 0.0, 0.0, "time", "s", "");
        m_Info.SetXInfo(timeAxis);
        if (D::NotifiesHistoryChanges)
            m_ValueChangedEvent.Notify();
    }
    int GetDuration() const { return m_Duration; }
    // Paused, ticks add nothing and notify nothing; the clock keeps running, so the history bridges the pause.
    void SetPaused(bool paused) { m_Running = !paused; }
    bool IsPaused() const { return !m_Running; }

    // The history itself.
    const History& GetHistory() const { return m_History; }
    // The descriptor itself, for the object's creator to name and comment.
    InfoClass& GetObjectInfo() { return m_Info; }

protected:
    // Connects the source, registers the tick at D's default period, sizes the history for the default duration
    // and starts the clock.
    TOverTimeObject(S& source, System::ITimerProvider& timerProvider)
        : m_pSource(nullptr), m_pTimerProvider(&timerProvider), m_pTimerCommand(nullptr),
          m_RefreshTime(D::DefaultRefreshTime), m_Duration(0), m_Running(true),
          m_SourceInfoListener(this, &TOverTimeObject::OnSourceInfoChanged)
    {
        Connect(source);
        SetRefreshTime(D::DefaultRefreshTime);
        SetDuration(OverTimeHistory::DefaultDuration);
        m_Watch.Start();
    }
    // Disconnects, then removes the tick. Listeners on the object's events are forgotten, not deleted.
    ~TOverTimeObject() override
    {
        DetachSource();
        m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    }

    // The milliseconds since construction, on the monotonic clock: the time of each sample.
    virtual double GetElapsedMilliseconds() const { return m_Watch.GetElapsedMilliseconds(); }

private:
    void OnRefreshTimer()
    {
        if (!m_Running || !m_pSource)
            return;
        D::AddSample(m_History, GetElapsedMilliseconds() * 0.001, *m_pSource);
        // Also when the history refused the sample (a time that did not advance).
        m_ValueChangedEvent.Notify();
    }
    void OnSourceInfoChanged()
    {
        if (m_pSource)
            D::AdoptSourceInfo(m_Info, m_History, *m_pSource);
    }
    void DetachSource()
    {
        if (m_pSource)
            m_pSource->GetInfo().GetEventProvider().RemoveListener(&m_SourceInfoListener);
        m_pSource = nullptr;
        D::ResetDefault(m_History);
        if (D::NotifiesHistoryChanges)
            m_ValueChangedEvent.Notify();
    }
    void ResizeHistory()
    {
        D::SizeHistory(m_History, OverTimeHistory::GetSamplesCount(m_Duration, m_RefreshTime, D::MaxSamples));
    }

    S* m_pSource;
    System::ITimerProvider* m_pTimerProvider;
    Core::TCommand<TOverTimeObject>* m_pTimerCommand;
    Core::CEventProvider m_ValueChangedEvent;
    History m_History;
    InfoClass m_Info;
    int m_RefreshTime;
    int m_Duration;
    bool m_Running;
    System::CPreciseCPUWatch m_Watch;
    Core::TCommand<TOverTimeObject> m_SourceInfoListener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
