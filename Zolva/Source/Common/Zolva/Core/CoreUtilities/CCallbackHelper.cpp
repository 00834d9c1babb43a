/*
 * Ties a listener's registration with an event provider to this object's lifetime: added on
 * construction, removed on destruction.
 */
#include "Zolva/Core/CoreUtilities/CCallbackHelper.h"

namespace Zolva {
namespace CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener)
    : m_pProvider(provider), m_pListener(listener)
{
    // With a null provider nothing is registered, and the destructor skips the removal.
    if (m_pProvider)
        m_pProvider->AddListener(m_pListener);
}

CCallbackHelper::~CCallbackHelper()
{
    if (m_pProvider)
        m_pProvider->RemoveListener(m_pListener);
}

} // namespace CoreUtilities
} // namespace Zolva
