/*
 * Stores messages in arrival order and applies the level limit twice: when a message is added, and
 * again whenever records are counted or printed. A message refused on arrival is lost even if the
 * limit is raised later, whereas a stored one can be hidden and shown again.
 */
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

#include <cstdio>

namespace Zolva {
namespace CoreUtilities {

CMemMessageLog::CMemMessageLog() : m_MaxLevel(-1)
{
}

CMemMessageLog::~CMemMessageLog()
{
}

void CMemMessageLog::AddMessage(int type, const char* text, int level)
{
    if (!IsWithinLevel(level, m_MaxLevel))
        return;
    CRecord record;
    record.m_Type = type;
    record.m_Text.Assign(text);
    record.m_Level = level;
    m_Records.Add(record);
}

void CMemMessageLog::Clear()
{
    m_Records.Resize(0, true);
}

void CMemMessageLog::RemoveMessages(int type)
{
    // Compacts in place, hidden records included: kept is the next free slot and never passes i,
    // so no unread record is overwritten. Removing type 1 from types 1, 2, 1 moves the middle
    // record to slot 0 and leaves a count of 1.
    int kept = 0;
    for (int i = 0; i < m_Records.GetCount(); ++i)
    {
        if (m_Records[i].m_Type == type)
            continue;
        if (kept != i)
            m_Records[kept] = m_Records[i];
        ++kept;
    }
    m_Records.Resize(kept, true);
}

int CMemMessageLog::GetMessageCount() const
{
    int count = 0;
    for (int i = 0; i < m_Records.GetCount(); ++i)
        if (IsVisible(m_Records[i]))
            ++count;
    return count;
}

int CMemMessageLog::GetMessageCount(int type) const
{
    int count = 0;
    for (int i = 0; i < m_Records.GetCount(); ++i)
        if (m_Records[i].m_Type == type && IsVisible(m_Records[i]))
            ++count;
    return count;
}

void CMemMessageLog::PrintAll() const
{
    for (int i = 0; i < m_Records.GetCount(); ++i)
        PrintMessage(m_Records[i]);
}

void CMemMessageLog::PrintLast() const
{
    // Searches from the newest backwards past hidden records; prints nothing when none is visible.
    for (int i = m_Records.GetCount() - 1; i >= 0; --i)
        if (IsVisible(m_Records[i]))
        {
            PrintMessage(m_Records[i]);
            return;
        }
}

void CMemMessageLog::PrintLastOfType(int type) const
{
    for (int i = m_Records.GetCount() - 1; i >= 0; --i)
        if (m_Records[i].m_Type == type && IsVisible(m_Records[i]))
        {
            PrintMessage(m_Records[i]);
            return;
        }
}

void CMemMessageLog::PrintMessage(const CRecord& record) const
{
    if (!IsVisible(record))
        return;
    std::printf("%s: %s\n", GetTypeName(record.m_Type), record.m_Text.GetString());
}

} // namespace CoreUtilities
} // namespace Zolva
