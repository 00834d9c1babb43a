/*
 * Swaps in the log pointer that registration supplies and hands back the one held before.
 */
#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

Core::IMessageLog* CBaseCustomActionFactory::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_pMessageLog;
    m_pMessageLog = log;
    return previous;
}

} // namespace AppEngine
} // namespace Zolva
