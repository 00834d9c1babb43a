/*
 * Implements an on/off flag whose real changes run its listeners synchronously.
 */
#include "Zolva/Core/Core/Flags/CEnable.h"

namespace Zolva {
namespace Core {

CEnable::CEnable(bool enabled) : m_Enabled(enabled) {}

CEnable::~CEnable() {}

bool CEnable::IsEnabled() const
{
    return m_Enabled;
}

IEventProvider& CEnable::GetEnabledChangedEvent()
{
    return m_Provider;
}

void CEnable::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Stored before notifying, so listeners already read the new value through IsEnabled.
    m_Enabled = enabled;
    m_Provider.Notify();
}

} // namespace Core
} // namespace Zolva
