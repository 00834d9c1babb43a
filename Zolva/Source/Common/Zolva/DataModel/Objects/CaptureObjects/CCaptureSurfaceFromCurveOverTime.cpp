/*
 * Supplies the curve-specific steps of a surface built from past curves, while the template base
 * drives the timer and the connection. Adopting a source sets the descriptor's axes and the
 * history's default curve; each sample then stores the source's current curve under its time.
 * Losing the source puts the constant 0 back as default.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceFromCurveOverTime.h"

#include "Zolva/Math/Functions/CConstantFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve& source,
                                                                   System::ITimerProvider& timerProvider)
    : TOverTimeObject(source, timerProvider)
{
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime() {}

void CCaptureSurfaceFromCurveOverTime::AdoptSourceInfo(CSurfaceInfo& info, Math::CSweptCurvesFunction& history,
                                                       IConstCaptureCurve& source)
{
    const IConstCurveInfo& sourceInfo = source.GetInfo();
    history.SetDefaultCurve(Math::CConstantFunction(sourceInfo.GetYInfo().GetDefaultValue()));
    // The axes shift by one, the curve's x becoming y and its y becoming z, because the surface's
    // own x axis is time.
    info.SetYInfo(sourceInfo.GetXInfo());
    info.SetZInfo(sourceInfo.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::ResetDefault(Math::CSweptCurvesFunction& history)
{
    history.SetDefaultCurve(Math::CConstantFunction(0.0));
}

void CCaptureSurfaceFromCurveOverTime::AddSample(Math::CSweptCurvesFunction& history, double seconds,
                                                 IConstCaptureCurve& source)
{
    history.AddCurve(seconds, source.GetValue());
}

void CCaptureSurfaceFromCurveOverTime::SizeHistory(Math::CSweptCurvesFunction& history, int count)
{
    history.SetCurvesCount(count);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
