/*
 * Gates a held command behind an enabled flag and leaves nesting and running notifications to the
 * run state. Disconnect and SetCommand swap the command without touching the flag or notifying
 * either event.
 */
#include "Zolva/DataModel/Objects/Actions/CAction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CAction::CAction(Core::ICommand* command, bool owned)
    : m_Info(nullptr, nullptr, nullptr, false), m_Command(command, owned), m_Enabled(true)
{
}

CAction::~CAction() {}

bool CAction::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CAction::GetEnabledChangedEvent()
{
    return m_EnabledChangedEvent;
}

bool CAction::IsRunning() const
{
    return m_RunState.IsRunning();
}

Core::IEventProvider& CAction::GetRunningChangedEvent()
{
    return m_RunState.GetRunningChangedEvent();
}

IActionInfo& CAction::GetInfo()
{
    return m_Info;
}

void CAction::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Stored before notifying, so that a listener asking IsEnabled already sees the new value.
    m_Enabled = enabled;
    m_EnabledChangedEvent.Notify();
}

void CAction::Execute()
{
    Core::ICommand* command = m_Command.Get();
    if (!m_Enabled || !command)
        return;
    // Touch no member after this call: the command may have destroyed the action.
    m_RunState.Run(*command);
}

void CAction::Disconnect()
{
    m_Command.Set(nullptr, false);
}

void CAction::SetCommand(Core::ICommand* command, bool owned)
{
    m_Command.Set(command, owned);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
