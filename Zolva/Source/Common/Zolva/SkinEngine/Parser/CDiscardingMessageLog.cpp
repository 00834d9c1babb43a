/*
 * Drops messages without touching any state, so callers can log unconditionally and need no null
 * test; both counts stay 0.
 */
#include "Zolva/SkinEngine/Parser/CDiscardingMessageLog.h"

namespace Zolva {
namespace AppEngine {

void CDiscardingMessageLog::AddMessage(int, const char*, int) {}

void CDiscardingMessageLog::Clear() {}

void CDiscardingMessageLog::RemoveMessages(int) {}

int CDiscardingMessageLog::GetMessageCount() const
{
    return 0;
}

int CDiscardingMessageLog::GetMessageCount(int) const
{
    return 0;
}

} // namespace AppEngine
} // namespace Zolva
