#pragma once

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/Core/System/CPreciseCPUWatch.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"
#include "Zolva/Math/SweptHistories/CSweptCurvesFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only surface that shows the recent history of a curve: z is the curve's value at y, x seconds before the
// newest sample (x = 0 the newest, x = -duration the oldest shown), interpolated between samples. The element
// SURFACE_FROM_CURVE_OVER_TIME of model files.
//
// On a timer of the given timer provider, every refresh period (100 ms until set), the object samples its source
// (unless paused or without source) at the time since its construction, adds a clone of the source's curve to its
// history and notifies its value-changed event. The history holds duration / period curves (10000 ms until set),
// at least MinRefreshTime apart and at most MaxSamples; setting the period or the duration empties it. The
// surface's descriptor has x = the time axis ("time", "s", from -duration to 0), y = a copy of the curve's x axis
// and z = a copy of the curve's y (value) axis, which it follows. The object never captures.
//
// The source is not owned and must outlive the object or be disconnected first; the timer provider must outlive
// the object. Everything runs on the timer provider's thread: the tick, the source's reads, the operations. A tick
// allocates the clone of the curve. Not copyable.
class CCaptureSurfaceFromCurveOverTime
    : public virtual TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>,
      public virtual Core::IRefreshTime
{
public:
    // The largest number of curves a history holds, whatever the duration.
    static constexpr int MaxSamples = 1 << 12;

    // Connects the source, registers the tick at 100 ms, sizes the history for 10000 ms and starts the clock.
    CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve& source, System::ITimerProvider& timerProvider);
    // Disconnects (which notifies the value-changed event), then removes the tick. Listeners on the object's
    // events are forgotten, not deleted.
    ~CCaptureSurfaceFromCurveOverTime() override;

    CCaptureSurfaceFromCurveOverTime(const CCaptureSurfaceFromCurveOverTime&) = delete;
    CCaptureSurfaceFromCurveOverTime& operator=(const CCaptureSurfaceFromCurveOverTime&) = delete;

    // Leaves the object without source: the ticks sample nothing and the history's default curve becomes the
    // constant 0. Notifies the value-changed event once.
    void Disconnect() override;
    // Registers a new tick at the period, at least MinRefreshTime, and sizes (empties) the history.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    const IConstSurfaceInfo& GetInfo() const override;
    const IConstSurfaceInfo& GetInfo() override;
    // The history: the same object for the object's whole life.
    const Math::IBinaryFunction& GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    // Never notified.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    // False.
    bool IsCaptured() const override;

    // Makes the curve the source: the history's default curve becomes the constant at the curve's y default, the
    // surface's y axis a copy of the curve's x axis and its z axis a copy of the curve's y axis. The curves of the
    // previous source stay until they age out. Notifies the value-changed event once.
    void Connect(IConstCaptureCurve& source);
    // The duration shown, in milliseconds (a negative one counts as 0): gives the history its duration, sizes
    // (empties) it, sets the time axis and notifies the value-changed event.
    void SetDuration(int milliseconds);
    int GetDuration() const;
    // Paused, ticks add nothing and notify nothing; the clock keeps running, so the history bridges the pause.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // The history itself.
    const Math::CSweptCurvesFunction& GetHistory() const;

protected:
    // The milliseconds since construction, on the monotonic clock: the time of each sample.
    virtual double GetElapsedMilliseconds() const;

private:
    void OnRefreshTimer();
    void OnSourceInfoChanged();
    void DetachSource();
    void AdoptSourceInfo();
    void ResizeHistory();

    IConstCaptureCurve* m_pSource;
    System::ITimerProvider* m_pTimerProvider;
    Core::TCommand<CCaptureSurfaceFromCurveOverTime>* m_pTimerCommand;
    Core::CEventProvider m_ValueChangedEvent;
    Core::CEventProvider m_BeginCaptureEvent;
    Core::CEventProvider m_EndCaptureEvent;
    Math::CSweptCurvesFunction m_History;
    CSurfaceInfo m_Info;
    int m_RefreshTime;
    int m_Duration;
    bool m_Running;
    System::CPreciseCPUWatch m_Watch;
    Core::TCommand<CCaptureSurfaceFromCurveOverTime> m_SourceInfoListener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
