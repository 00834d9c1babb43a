/*
 * Pairs a private timing loop with a layer that delivers its ticks to the target. Clients are
 * passed straight to that layer, while SetEnabled starts and stops the loop.
 */
#include "Zolva/Core/System/CThreadedTimer.h"

namespace Zolva {
namespace System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* target, bool enabled)
    : m_pTarget(target), m_ThreadSynchronization(&m_TimingLoop, target), m_Enabled(false)
{
    if (enabled)
        m_Enabled.store(m_TimingLoop.Start());
}

// Members are destroyed in reverse order of declaration, so the synchronisation layer goes while
// the loop it refers to still exists.
CThreadedTimer::~CThreadedTimer() {}

void CThreadedTimer::AddTimer(int milliseconds, Core::ICommand* client)
{
    m_ThreadSynchronization.AddTimer(milliseconds, client);
}

void CThreadedTimer::RemoveTimer(Core::ICommand* client, bool destroy)
{
    m_ThreadSynchronization.RemoveTimer(client, destroy);
}

void CThreadedTimer::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled.load())
        return;
    if (enabled)
    {
        if (!m_TimingLoop.IsInLoop() && !m_TimingLoop.Start())
            return;
    }
    else
        m_TimingLoop.Stop();
    // Stored before the notification, so a listener that asks IsEnabled sees the new value.
    m_Enabled.store(enabled);
    m_EnabledChanged.Notify();
}

bool CThreadedTimer::IsEnabled() const
{
    return m_Enabled.load();
}

Core::IEventProvider& CThreadedTimer::GetEnabledChangedEvent()
{
    return m_EnabledChanged;
}

} // namespace System
} // namespace Zolva
