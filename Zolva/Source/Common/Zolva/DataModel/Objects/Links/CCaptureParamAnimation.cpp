#include "Zolva/DataModel/Objects/Links/CCaptureParamAnimation.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider& timerProvider, ICaptureParam* animated)
    : CCaptureParamAnimation(new CCaptureParamTimeLink(timerProvider), animated)
{
}

CCaptureParamAnimation::CCaptureParamAnimation(CCaptureParamTimeLink* link, ICaptureParam* animated)
    : m_Value(0.0), m_Enabled(true), m_TransitionTime(DefaultTransitionTime), m_pLink(link),
      m_AnimatedValueListener(this, &CCaptureParamAnimation::OnAnimatedValueChanged),
      m_AnimatedInfoListener(this, &CCaptureParamAnimation::OnAnimatedInfoChanged), m_Setting(false)
{
    m_pLink->SetDuration(m_TransitionTime);
    m_pLink->SetEnabled(true);
    if (animated)
        Connect(*animated);
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    // The listeners are members registered with the animated parameter's events, so they must be
    // removed while they and the link still exist.
    Disconnect();
}

void CCaptureParamAnimation::Disconnect()
{
    if (ICaptureParam* animated = m_pLink->GetTarget())
    {
        animated->GetValueChangedEvent().RemoveListener(&m_AnimatedValueListener);
        animated->GetInfo().GetEventProvider().RemoveListener(&m_AnimatedInfoListener);
    }
    // Comes last because the target needed for removing the listeners is read from the link.
    m_pLink->Disconnect();
}

void CCaptureParamAnimation::Connect(ICaptureParam& animated)
{
    // Drops the earlier parameter's listeners first, so connecting again, even to the same
    // parameter, does not register them twice.
    Disconnect();
    m_Info.CopyFrom(animated.GetInfo());
    m_pLink->SetTarget(&animated);
    SetValue(animated.GetValue());
    // The source is set only after the value has been adopted, so the notification from SetValue
    // cannot start a transition.
    m_pLink->SetSource(this);
    animated.GetValueChangedEvent().AddListener(m_AnimatedValueListener);
    animated.GetInfo().GetEventProvider().AddListener(m_AnimatedInfoListener);
}

const IConstParamInfo& CCaptureParamAnimation::GetInfo() const
{
    return m_Info;
}

const IConstParamInfo& CCaptureParamAnimation::GetInfo()
{
    return m_Info;
}

double CCaptureParamAnimation::GetValue() const
{
    return m_Value;
}

void CCaptureParamAnimation::SetValue(double value)
{
    // A listener may call SetValue again during the notification; restoring the previous flag
    // keeps the guard up until the outermost call ends.
    const bool wasSetting = m_Setting;
    m_Setting = true;
    // The value starts at 0 and NaN is rejected here, so m_Value never becomes NaN.
    if (!(value == m_Value || std::isnan(value) || std::isnan(m_Value)))
    {
        m_Value = value;
        m_ValueChangedEvent.Notify();
    }
    m_Setting = wasSetting;
}

void CCaptureParamAnimation::BeginCapture()
{
    m_Capture.BeginCapture();
}

void CCaptureParamAnimation::EndCapture()
{
    m_Capture.EndCapture();
}

Core::IEventProvider& CCaptureParamAnimation::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

Core::IEventProvider& CCaptureParamAnimation::GetBeginCaptureEvent()
{
    return m_Capture.GetBeginCaptureEvent();
}

Core::IEventProvider& CCaptureParamAnimation::GetEndCaptureEvent()
{
    return m_Capture.GetEndCaptureEvent();
}

bool CCaptureParamAnimation::IsCaptured() const
{
    return m_Capture.IsCaptured();
}

void CCaptureParamAnimation::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // Disabling only sets the link's duration to 0; m_TransitionTime survives, so 250 ms is back
    // in force after enabling again.
    m_pLink->SetDuration(enabled ? m_TransitionTime : 0);
    m_EnabledChangedEvent.Notify();
}

bool CCaptureParamAnimation::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CCaptureParamAnimation::GetEnabledChangedEvent()
{
    return m_EnabledChangedEvent;
}

void CCaptureParamAnimation::SetRefreshTime(int milliseconds)
{
    m_pLink->SetRefreshTime(milliseconds);
}

int CCaptureParamAnimation::GetRefreshTime() const
{
    return m_pLink->GetRefreshTime();
}

void CCaptureParamAnimation::Pause(bool paused)
{
    m_pLink->Pause(paused);
}

void CCaptureParamAnimation::SetTransitionTime(int milliseconds)
{
    m_TransitionTime = milliseconds;
    if (m_Enabled)
        m_pLink->SetDuration(milliseconds);
}

int CCaptureParamAnimation::GetTransitionTime() const
{
    return m_TransitionTime;
}

ICaptureParam* CCaptureParamAnimation::GetAnimated() const
{
    return m_pLink->GetTarget();
}

void CCaptureParamAnimation::OnAnimatedValueChanged()
{
    ICaptureParam* animated = m_pLink->GetTarget();
    // Without these guards, a step at 0.3 on the way from 0 to 1 would be adopted as the new value
    // and the move to 1 would be lost.
    if (animated && !m_Setting && !m_pLink->IsApplying())
        SetValue(animated->GetValue());
}

void CCaptureParamAnimation::OnAnimatedInfoChanged()
{
    // Only the descriptor copy is refreshed; the stored value stays as it is, even if the range
    // has shrunk.
    if (ICaptureParam* animated = m_pLink->GetTarget())
        m_Info.CopyFrom(animated->GetInfo());
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
