/*
 * Binds one command to this event's own Notify and registers it with two sources through callback
 * helpers.
 */
#include "Zolva/SkinEngine/Model/CEventProvidersMux.h"

namespace Zolva {
namespace AppEngine {

// The command is declared before the helpers, so it exists when they take its address.
CEventProvidersMux::CEventProvidersMux(Core::IEventProvider& first, Core::IEventProvider& second)
    : m_NotifyCommand(this, &Core::INotify::Notify), m_FirstSource(&first, &m_NotifyCommand),
      m_SecondSource(&second, &m_NotifyCommand)
{
}

CEventProvidersMux::~CEventProvidersMux() {}

} // namespace AppEngine
} // namespace Zolva
