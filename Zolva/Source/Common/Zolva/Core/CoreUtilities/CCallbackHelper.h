#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace CoreUtilities {

// Ties a listener's registration to the helper's lifetime: registers the listener with the provider on
// construction and removes every registration of it on destruction. Neither the provider nor the listener is
// owned; both must outlive the helper. Owners often keep it through a TDestroyAdapter.
class CCallbackHelper
{
public:
    CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
    virtual ~CCallbackHelper();

    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;

private:
    Core::IEventProvider* m_pProvider;
    Core::ICommand* m_pListener;
};

} // namespace CoreUtilities
} // namespace Zolva
