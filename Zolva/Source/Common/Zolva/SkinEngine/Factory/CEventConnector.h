#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"

namespace Zolva {
namespace Core {
class ICommand;
class IEventProvider;
} // namespace Core

namespace AppEngine {

// Keeps a command attached to an event until Disconnect: the model holds one per parameter script so that
// disconnecting the model detaches the script from the parameter. The constructor adds the command as a listener
// of the event. Neither the event nor the command is owned; both must outlive the connector until Disconnect.
// Used on the model's thread.
class CEventConnector : public virtual Core::IDisconnect
{
public:
    CEventConnector(Core::IEventProvider& event, Core::ICommand& command);
    CEventConnector(const CEventConnector&) = delete;
    CEventConnector& operator=(const CEventConnector&) = delete;
    // Deletes nothing; an attached command stays attached.
    ~CEventConnector() override {}

    // Removes every registration of the command from the event; later calls do nothing.
    void Disconnect() override;

private:
    Core::IEventProvider* m_pEvent;
    Core::ICommand* m_pCommand;
};

} // namespace AppEngine
} // namespace Zolva
