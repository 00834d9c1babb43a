/*
 * Passes a timer provider's calls on as an elapsed event while the timer is enabled. The enabled
 * flag mirrors the registration: SetEnabled adds or removes the timer only on a change, and
 * SetRefreshTime touches the provider only while the flag is set. A period stored while disabled
 * takes effect at the next enabling.
 */
#include "Zolva/SkinEngine/Events/CAppEngineTimer.h"

#include "Zolva/Core/System/ITimerProvider.h"

namespace Zolva {
namespace AppEngine {

CAppEngineTimer::CAppEngineTimer(System::ITimerProvider& timerProvider)
    : m_pTimerProvider(&timerProvider), m_RefreshTime(0), m_Enabled(false)
{
}

CAppEngineTimer::~CAppEngineTimer()
{
    // Silenced first, because SetEnabled(false) would otherwise notify listeners of an object
    // under destruction.
    m_EnabledChangedEvent.EnableNotifications(false);
    SetEnabled(false);
}

void CAppEngineTimer::SetRefreshTime(int milliseconds)
{
    if (milliseconds == m_RefreshTime)
        return;
    m_RefreshTime = milliseconds;
    if (!m_Enabled)
        return;
    m_pTimerProvider->RemoveTimer(static_cast<Core::ICommand*>(this), false);
    m_pTimerProvider->AddTimer(m_RefreshTime, static_cast<Core::ICommand*>(this));
}

int CAppEngineTimer::GetRefreshTime() const
{
    return m_RefreshTime;
}

Core::IEventProvider& CAppEngineTimer::GetElapsedEvent()
{
    return m_ElapsedEvent;
}

void CAppEngineTimer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Set before the notification, so that listeners already read the new state from IsEnabled.
    m_Enabled = enabled;
    if (enabled)
        m_pTimerProvider->AddTimer(m_RefreshTime, static_cast<Core::ICommand*>(this));
    else
        m_pTimerProvider->RemoveTimer(static_cast<Core::ICommand*>(this), false);
    m_EnabledChangedEvent.Notify();
}

bool CAppEngineTimer::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CAppEngineTimer::GetEnabledChangedEvent()
{
    return m_EnabledChangedEvent;
}

void CAppEngineTimer::Execute()
{
    m_ElapsedEvent.Notify();
}

} // namespace AppEngine
} // namespace Zolva
