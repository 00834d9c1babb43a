/*
 * Limits a memory log by copying out its newer half, clearing the store and adding the copies back
 * before the new message.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASBoundedMessageLog.h"

#include <vector>

namespace Zolva {
namespace AppEngineAngelScript {

CASBoundedMessageLog::CASBoundedMessageLog(int capacity) : m_Capacity(capacity < 2 ? 2 : capacity), m_Dropped(0)
{
}

void CASBoundedMessageLog::AddMessage(int type, const char* text, int level)
{
    const int count = GetRecordCount();
    if (count >= m_Capacity)
    {
        // With a capacity of 5, a full log drops 2, keeps 3 and then holds 4.
        const int first = count / 2;
        std::vector<CRecord> kept;
        kept.reserve(static_cast<std::size_t>(count - first));
        for (int i = first; i < count; ++i)
            kept.push_back(GetRecord(i));
        // Saved first, because Clear sets the count to 0.
        const int dropped = m_Dropped + first;
        Clear();
        m_Dropped = dropped;
        for (const CRecord& record : kept)
            CMemMessageLog::AddMessage(record.m_Type, record.m_Text.GetString(), record.m_Level);
    }
    CMemMessageLog::AddMessage(type, text, level);
}

void CASBoundedMessageLog::Clear()
{
    CMemMessageLog::Clear();
    m_Dropped = 0;
}

} // namespace AppEngineAngelScript
} // namespace Zolva
