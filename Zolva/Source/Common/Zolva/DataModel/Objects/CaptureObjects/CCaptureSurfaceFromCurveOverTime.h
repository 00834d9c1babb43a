#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TOverTimeObject.h"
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
// Disconnect leaves the object without source: the ticks sample nothing and the history's default curve becomes the
// constant 0. Connect makes a curve the source: the history's default curve becomes the constant at the curve's y
// default. Disconnect, Connect (through its disconnection) and SetDuration each notify the value-changed event once.
//
// The source is not owned and must outlive the object or be disconnected first; the timer provider must outlive
// the object. Everything runs on the timer provider's thread: the tick, the source's reads, the operations. A tick
// allocates the clone of the curve. Not copyable.
class CCaptureSurfaceFromCurveOverTime
    : public TOverTimeObject<CCaptureSurfaceFromCurveOverTime,
                             TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>,
                             CSurfaceInfo, Math::CSweptCurvesFunction, IConstCaptureCurve>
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

private:
    friend TOverTimeObject;

    static constexpr int DefaultRefreshTime = 100;
    static constexpr bool NotifiesHistoryChanges = true;

    // The history's default curve becomes the constant at the curve's y default, the surface's y axis a copy of the
    // curve's x axis and its z axis a copy of the curve's y axis.
    static void AdoptSourceInfo(CSurfaceInfo& info, Math::CSweptCurvesFunction& history,
                                IConstCaptureCurve& source);
    static void ResetDefault(Math::CSweptCurvesFunction& history);
    static void AddSample(Math::CSweptCurvesFunction& history, double seconds, IConstCaptureCurve& source);
    static void SizeHistory(Math::CSweptCurvesFunction& history, int count);
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
