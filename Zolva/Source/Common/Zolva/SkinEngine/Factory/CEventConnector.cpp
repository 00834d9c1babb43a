/*
 * Attaches a command to an event on construction and detaches it on Disconnect, whose cleared
 * event pointer marks the work as done and turns repeat calls into no-ops.
 */
#include "Zolva/SkinEngine/Factory/CEventConnector.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace AppEngine {

CEventConnector::CEventConnector(Core::IEventProvider& event, Core::ICommand& command)
    : m_pEvent(&event), m_pCommand(&command)
{
    m_pEvent->AddListener(m_pCommand);
}

void CEventConnector::Disconnect()
{
    if (!m_pEvent)
        return;
    m_pEvent->RemoveListener(m_pCommand);
    m_pEvent = nullptr;
    m_pCommand = nullptr;
}

} // namespace AppEngine
} // namespace Zolva
