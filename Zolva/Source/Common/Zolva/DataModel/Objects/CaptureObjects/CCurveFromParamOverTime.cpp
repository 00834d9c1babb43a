/*
 * Supplies the parameter-specific steps that the over-time base needs to turn a sampled source
 * into a curve: adopting the descriptor, resetting, adding samples and sizing the history.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCurveFromParamOverTime.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(IConstCaptureParam& source, System::ITimerProvider& timerProvider)
    : TOverTimeObject(source, timerProvider)
{
}

CCurveFromParamOverTime::~CCurveFromParamOverTime() {}

void CCurveFromParamOverTime::AdoptSourceInfo(CCurveInfo& info, Math::CSweptValues& history,
                                              IConstCaptureParam& source)
{
    info.SetYInfo(source.GetInfo());
    // Keeps the history's default in step with the source now described on the y axis.
    history.SetDefaultValue(source.GetInfo().GetDefaultValue());
}

void CCurveFromParamOverTime::ResetDefault(Math::CSweptValues& history)
{
    // Without this, the disconnected source's default would linger.
    history.SetDefaultValue(0.0);
}

void CCurveFromParamOverTime::AddSample(Math::CSweptValues& history, double seconds, IConstCaptureParam& source)
{
    history.AddPoint(seconds, source.GetValue());
}

void CCurveFromParamOverTime::SizeHistory(Math::CSweptValues& history, int count)
{
    // At the default settings, 10000 ms / 50 ms gives 200 samples.
    history.SetPointsCount(count);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
