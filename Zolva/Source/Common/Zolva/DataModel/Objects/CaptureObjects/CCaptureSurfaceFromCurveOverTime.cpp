#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceFromCurveOverTime.h"

#include "Zolva/DataModel/ClampRefreshTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/OverTimeHistory.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/Math/Functions/CConstantFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

const int DefaultRefreshTime = 100;

} // namespace

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(IConstCaptureCurve& source,
                                                                   System::ITimerProvider& timerProvider)
    : m_pSource(nullptr), m_pTimerProvider(&timerProvider), m_pTimerCommand(nullptr),
      m_RefreshTime(DefaultRefreshTime), m_Duration(0), m_Running(true),
      m_SourceInfoListener(this, &CCaptureSurfaceFromCurveOverTime::OnSourceInfoChanged)
{
    Connect(source);
    SetRefreshTime(DefaultRefreshTime);
    SetDuration(OverTimeHistory::DefaultDuration);
    m_Watch.Start();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    Disconnect();
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    DetachSource();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int milliseconds)
{
    m_RefreshTime = ClampRefreshTime(milliseconds);
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    m_pTimerCommand = new Core::TCommand<CCaptureSurfaceFromCurveOverTime>(
        this, &CCaptureSurfaceFromCurveOverTime::OnRefreshTimer);
    m_pTimerProvider->AddTimer(m_RefreshTime, m_pTimerCommand);
    ResizeHistory();
}

int CCaptureSurfaceFromCurveOverTime::GetRefreshTime() const
{
    return m_RefreshTime;
}

const IConstSurfaceInfo& CCaptureSurfaceFromCurveOverTime::GetInfo() const
{
    return m_Info;
}

const IConstSurfaceInfo& CCaptureSurfaceFromCurveOverTime::GetInfo()
{
    return m_Info;
}

const Math::IBinaryFunction& CCaptureSurfaceFromCurveOverTime::GetValue() const
{
    return m_History;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CCaptureSurfaceFromCurveOverTime::IsCaptured() const
{
    return false;
}

void CCaptureSurfaceFromCurveOverTime::Connect(IConstCaptureCurve& source)
{
    DetachSource();
    m_pSource = &source;
    AdoptSourceInfo();
    source.GetInfo().GetEventProvider().AddListener(&m_SourceInfoListener);
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int milliseconds)
{
    m_Duration = OverTimeHistory::ClampDuration(milliseconds);
    m_History.SetDuration(m_Duration * 0.001);
    ResizeHistory();
    const CParamInfo timeAxis(2, -m_Duration * 0.001, 0.0, 0.0, "time", "s", "");
    m_Info.SetXInfo(timeAxis);
    m_ValueChangedEvent.Notify();
}

int CCaptureSurfaceFromCurveOverTime::GetDuration() const
{
    return m_Duration;
}

void CCaptureSurfaceFromCurveOverTime::SetPaused(bool paused)
{
    m_Running = !paused;
}

bool CCaptureSurfaceFromCurveOverTime::IsPaused() const
{
    return !m_Running;
}

const Math::CSweptCurvesFunction& CCaptureSurfaceFromCurveOverTime::GetHistory() const
{
    return m_History;
}

double CCaptureSurfaceFromCurveOverTime::GetElapsedMilliseconds() const
{
    return m_Watch.GetElapsedMilliseconds();
}

void CCaptureSurfaceFromCurveOverTime::OnRefreshTimer()
{
    if (!m_Running || !m_pSource)
        return;
    const double seconds = GetElapsedMilliseconds() * 0.001;
    m_History.AddCurve(seconds, m_pSource->GetValue());
    // Also when the history refused the curve (a time that did not advance).
    m_ValueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::OnSourceInfoChanged()
{
    if (m_pSource)
        AdoptSourceInfo();
}

void CCaptureSurfaceFromCurveOverTime::DetachSource()
{
    if (m_pSource)
        m_pSource->GetInfo().GetEventProvider().RemoveListener(&m_SourceInfoListener);
    m_pSource = nullptr;
    m_History.SetDefaultCurve(Math::CConstantFunction(0.0));
    m_ValueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::AdoptSourceInfo()
{
    const IConstCurveInfo& sourceInfo = m_pSource->GetInfo();
    m_History.SetDefaultCurve(Math::CConstantFunction(sourceInfo.GetYInfo().GetDefaultValue()));
    m_Info.SetYInfo(sourceInfo.GetXInfo());
    m_Info.SetZInfo(sourceInfo.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::ResizeHistory()
{
    m_History.SetCurvesCount(OverTimeHistory::GetSamplesCount(m_Duration, m_RefreshTime, MaxSamples));
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
