#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TOverTimeObject.h"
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
// Disconnect leaves the object without source: the ticks sample nothing and the history's default value becomes 0.
// Connect makes a parameter the source: the curve's y axis becomes a copy of its descriptor and the history's
// default value its default value. Neither, nor SetDuration, notifies the value-changed event.
//
// The source is not owned and must outlive the object or be disconnected first; the timer provider must outlive
// the object. Everything runs on the timer provider's thread: the tick, the source's reads, the operations.
// A tick allocates nothing. Not copyable.
class CCurveFromParamOverTime
    : public TOverTimeObject<CCurveFromParamOverTime,
                             TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>,
                             CCurveInfo, Math::CSweptValues, IConstCaptureParam>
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

private:
    friend TOverTimeObject;

    static constexpr int DefaultRefreshTime = 50;
    static constexpr bool NotifiesHistoryChanges = false;

    // The curve's y axis becomes a copy of the parameter's descriptor and the history's default value its default.
    static void AdoptSourceInfo(CCurveInfo& info, Math::CSweptValues& history, IConstCaptureParam& source);
    static void ResetDefault(Math::CSweptValues& history);
    static void AddSample(Math::CSweptValues& history, double seconds, IConstCaptureParam& source);
    static void SizeHistory(Math::CSweptValues& history, int count);
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
