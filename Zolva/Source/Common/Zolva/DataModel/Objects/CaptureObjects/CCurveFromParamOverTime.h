#pragma once

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/Core/System/CPreciseCPUWatch.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"
#include "Zolva/Math/SweptHistories/CSweptValues.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only curve that shows the recent history of a parameter: y is the parameter's value x seconds before the
// newest sample (x = 0 the newest, x = -duration the oldest shown), interpolated between samples. The element
// CURVE_FROM_PARAM_OVER_TIME of model files.
//
// On a timer of the given timer provider, every refresh period (50 ms until set), the object samples its source
// (unless paused or without source) at the time since its construction, adds the sample to its history and
// notifies its value-changed event. The history holds duration / period samples (10000 ms until set), at least
// MinRefreshTime apart and at most MaxSamples; setting the period or the duration empties it. The curve's
// descriptor has x = the time axis ("time", "s", from -duration to 0) and y = a copy of the source's descriptor,
// which it follows. The object never captures.
//
// The source is not owned and must outlive the object or be disconnected first; the timer provider must outlive
// the object. Everything runs on the timer provider's thread: the tick, the source's reads, the operations.
// A tick allocates nothing. Not copyable.
class CCurveFromParamOverTime : public virtual TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>,
                                public virtual Core::IRefreshTime
{
public:
    // The largest number of samples a history holds, whatever the duration.
    static constexpr int MaxSamples = 1 << 16;

    // Connects the source, registers the tick at 50 ms, sizes the history for 10000 ms and starts the clock.
    CCurveFromParamOverTime(IConstCaptureParam& source, System::ITimerProvider& timerProvider);
    // Disconnects, then removes the tick. Listeners on the object's events are forgotten, not deleted.
    ~CCurveFromParamOverTime() override;

    CCurveFromParamOverTime(const CCurveFromParamOverTime&) = delete;
    CCurveFromParamOverTime& operator=(const CCurveFromParamOverTime&) = delete;

    // Leaves the object without source: the ticks sample nothing and the history's default value becomes 0.
    // Notifies nothing.
    void Disconnect() override;
    // Registers a new tick at the period, at least MinRefreshTime, and sizes (empties) the history.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    const IConstCurveInfo& GetInfo() const override;
    const IConstCurveInfo& GetInfo() override;
    // The history: the same object for the object's whole life.
    const Math::IFunction& GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    // Never notified.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    // False.
    bool IsCaptured() const override;

    // Makes the parameter the source: the curve's y axis becomes a copy of its descriptor and the history's
    // default value its default value. The samples of the previous source stay until they age out. Notifies
    // nothing on the value-changed event.
    void Connect(IConstCaptureParam& source);
    // The duration shown, in milliseconds (a negative one counts as 0): gives the history its duration, sizes
    // (empties) it and sets the time axis.
    void SetDuration(int milliseconds);
    int GetDuration() const;
    // Paused, ticks add nothing and notify nothing; the clock keeps running, so the history bridges the pause.
    void SetPaused(bool paused);
    bool IsPaused() const;

    // The history itself.
    const Math::CSweptValues& GetHistory() const;

protected:
    // The milliseconds since construction, on the monotonic clock: the time of each sample.
    virtual double GetElapsedMilliseconds() const;

private:
    void OnRefreshTimer();
    void OnSourceInfoChanged();
    void DetachSource();
    void ResizeHistory();

    IConstCaptureParam* m_pSource;
    System::ITimerProvider* m_pTimerProvider;
    Core::TCommand<CCurveFromParamOverTime>* m_pTimerCommand;
    Core::CEventProvider m_ValueChangedEvent;
    Core::CEventProvider m_BeginCaptureEvent;
    Core::CEventProvider m_EndCaptureEvent;
    Math::CSweptValues m_History;
    CCurveInfo m_Info;
    int m_RefreshTime;
    int m_Duration;
    bool m_Running;
    System::CPreciseCPUWatch m_Watch;
    Core::TCommand<CCurveFromParamOverTime> m_SourceInfoListener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
