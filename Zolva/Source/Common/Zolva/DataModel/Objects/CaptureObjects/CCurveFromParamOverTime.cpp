#include "Zolva/DataModel/Objects/CaptureObjects/CCurveFromParamOverTime.h"

#include "Zolva/DataModel/ClampRefreshTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/OverTimeHistory.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

const int DefaultRefreshTime = 50;

} // namespace

CCurveFromParamOverTime::CCurveFromParamOverTime(IConstCaptureParam& source, System::ITimerProvider& timerProvider)
    : m_pSource(nullptr), m_pTimerProvider(&timerProvider), m_pTimerCommand(nullptr),
      m_RefreshTime(DefaultRefreshTime), m_Duration(0), m_Running(true),
      m_SourceInfoListener(this, &CCurveFromParamOverTime::OnSourceInfoChanged)
{
    Connect(source);
    SetRefreshTime(DefaultRefreshTime);
    SetDuration(OverTimeHistory::DefaultDuration);
    m_Watch.Start();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
}

void CCurveFromParamOverTime::Disconnect()
{
    DetachSource();
}

void CCurveFromParamOverTime::SetRefreshTime(int milliseconds)
{
    m_RefreshTime = ClampRefreshTime(milliseconds);
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    m_pTimerCommand = new Core::TCommand<CCurveFromParamOverTime>(this, &CCurveFromParamOverTime::OnRefreshTimer);
    m_pTimerProvider->AddTimer(m_RefreshTime, m_pTimerCommand);
    ResizeHistory();
}

int CCurveFromParamOverTime::GetRefreshTime() const
{
    return m_RefreshTime;
}

const IConstCurveInfo& CCurveFromParamOverTime::GetInfo() const
{
    return m_Info;
}

const IConstCurveInfo& CCurveFromParamOverTime::GetInfo()
{
    return m_Info;
}

const Math::IFunction& CCurveFromParamOverTime::GetValue() const
{
    return m_History;
}

Core::IEventProvider& CCurveFromParamOverTime::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

Core::IEventProvider& CCurveFromParamOverTime::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CCurveFromParamOverTime::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CCurveFromParamOverTime::IsCaptured() const
{
    return false;
}

void CCurveFromParamOverTime::Connect(IConstCaptureParam& source)
{
    DetachSource();
    m_pSource = &source;
    m_Info.SetYInfo(source.GetInfo());
    m_History.SetDefaultValue(source.GetInfo().GetDefaultValue());
    source.GetInfo().GetEventProvider().AddListener(&m_SourceInfoListener);
}

void CCurveFromParamOverTime::SetDuration(int milliseconds)
{
    m_Duration = OverTimeHistory::ClampDuration(milliseconds);
    m_History.SetDuration(m_Duration * 0.001);
    ResizeHistory();
    const CParamInfo timeAxis(2, -m_Duration * 0.001, 0.0, 0.0, "time", "s", "");
    m_Info.SetXInfo(timeAxis);
}

int CCurveFromParamOverTime::GetDuration() const
{
    return m_Duration;
}

void CCurveFromParamOverTime::SetPaused(bool paused)
{
    m_Running = !paused;
}

bool CCurveFromParamOverTime::IsPaused() const
{
    return !m_Running;
}

const Math::CSweptValues& CCurveFromParamOverTime::GetHistory() const
{
    return m_History;
}

double CCurveFromParamOverTime::GetElapsedMilliseconds() const
{
    return m_Watch.GetElapsedMilliseconds();
}

void CCurveFromParamOverTime::OnRefreshTimer()
{
    if (!m_Running || !m_pSource)
        return;
    const double seconds = GetElapsedMilliseconds() * 0.001;
    m_History.AddPoint(seconds, m_pSource->GetValue());
    // Also when the history refused the sample (a time that did not advance).
    m_ValueChangedEvent.Notify();
}

void CCurveFromParamOverTime::OnSourceInfoChanged()
{
    if (!m_pSource)
        return;
    m_Info.SetYInfo(m_pSource->GetInfo());
    m_History.SetDefaultValue(m_pSource->GetInfo().GetDefaultValue());
}

void CCurveFromParamOverTime::DetachSource()
{
    if (m_pSource)
        m_pSource->GetInfo().GetEventProvider().RemoveListener(&m_SourceInfoListener);
    m_pSource = nullptr;
    m_History.SetDefaultValue(0.0);
}

void CCurveFromParamOverTime::ResizeHistory()
{
    m_History.SetPointsCount(OverTimeHistory::GetSamplesCount(m_Duration, m_RefreshTime, MaxSamples));
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
