#pragma once

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

namespace Zolva {
namespace AppEngineAngelScript {

// A message log in memory that keeps at most a fixed number of messages: when it is full, a new message first
// drops the older half of the stored ones, so a script that fails on every parameter change cannot fill the
// memory. Counts the dropped messages. One thread at a time, like any message log.
class CASBoundedMessageLog : public CoreUtilities::CMemMessageLog
{
public:
    // Capacity below 2 counts as 2.
    explicit CASBoundedMessageLog(int capacity);

    void AddMessage(int type, const char* text, int level) override;
    // Also forgets the number of dropped messages.
    void Clear() override;

    int GetCapacity() const { return m_Capacity; }
    int GetDroppedCount() const { return m_Dropped; }

private:
    int m_Capacity;
    int m_Dropped;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
