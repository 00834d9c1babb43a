#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/CoreUtilities/CCallbackHelper.h"

namespace Zolva {
namespace AppEngine {

// An event that merges two others: each notification of either source notifies this event's listeners once,
// synchronously, on the notifying thread. Keeps no state beyond its listener list and adds no lock. Both
// sources must outlive the mux; its destructor takes its command off both. Not copyable.
class CEventProvidersMux : public Core::CEventProvider
{
public:
    CEventProvidersMux(Core::IEventProvider& first, Core::IEventProvider& second);
    ~CEventProvidersMux() override;
    CEventProvidersMux(const CEventProvidersMux&) = delete;
    CEventProvidersMux& operator=(const CEventProvidersMux&) = delete;

private:
    // Bound to this event's own Notify; registered with both sources.
    Core::TCommand<Core::INotify> m_NotifyCommand;
    CoreUtilities::CCallbackHelper m_FirstSource;
    CoreUtilities::CCallbackHelper m_SecondSource;
};

} // namespace AppEngine
} // namespace Zolva
