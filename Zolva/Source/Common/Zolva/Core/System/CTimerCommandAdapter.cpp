/*
 * Merges requests through one atomic flag: Execute sets it, and OnTimer, reached through a small
 * command object registered with the provider, clears it and runs the client. A new period
 * replaces that command object, while a pending request stays in the flag for the new timer.
 */
#include "Zolva/Core/System/CTimerCommandAdapter.h"

#include "Zolva/Core/Core/Commands/TCommand.h"

namespace Zolva {
namespace System {

namespace {

const int kDefaultRefreshTime = 50;

} // namespace

CTimerCommandAdapter::CTimerCommandAdapter(ITimerProvider* provider, Core::ICommand* client, int ownership)
    : m_Pending(false), m_pProvider(provider), m_Client(client, ownership == 1), m_pTimerCommand(nullptr),
      m_Active(true), m_RefreshTime(kDefaultRefreshTime)
{
    RegisterTimer(kDefaultRefreshTime);
}

CTimerCommandAdapter::~CTimerCommandAdapter()
{
    UnregisterTimer();
}

void CTimerCommandAdapter::Execute()
{
    m_Pending.store(true);
}

void CTimerCommandAdapter::OnTimer()
{
    // The active test comes first, so a paused tick leaves the request in place. Clearing before
    // the client runs keeps a request made during that run for the next tick.
    if (!m_Active.load() || !m_Pending.exchange(false))
        return;
    if (Core::ICommand* client = m_Client.Get())
        client->Execute();
}

void CTimerCommandAdapter::SetRefreshTime(int milliseconds)
{
    UnregisterTimer();
    RegisterTimer(milliseconds);
    m_RefreshTime = milliseconds;
}

int CTimerCommandAdapter::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CTimerCommandAdapter::RegisterTimer(int milliseconds)
{
    m_pTimerCommand = new Core::TCommand<CTimerCommandAdapter>(this, &CTimerCommandAdapter::OnTimer);
    if (m_pProvider)
        m_pProvider->AddTimer(milliseconds, m_pTimerCommand);
}

void CTimerCommandAdapter::UnregisterTimer()
{
    // Destroy true leaves the deletion to the provider.
    if (m_pProvider)
        m_pProvider->RemoveTimer(m_pTimerCommand, true);
    else
        delete m_pTimerCommand;
    m_pTimerCommand = nullptr;
}

} // namespace System
} // namespace Zolva
