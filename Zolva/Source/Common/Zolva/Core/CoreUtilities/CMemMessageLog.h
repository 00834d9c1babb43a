#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Vectors/CExpGrowthStrategy.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

namespace Zolva {
namespace CoreUtilities {

// The message log kept in memory: every skin window and every model load owns one, lets one parse fill it,
// reads it (counts, report) and clears it before the next parse. Messages are kept in the order they were
// added. Lowering the maximum level later keeps the stored messages but hides those above it from the counts,
// the printing and the readers. Printing writes "<type word>: <text>" lines to the standard output. One thread
// at a time.
class CMemMessageLog : public Zolva::Core::IMessageLog
{
public:
    // One stored message; the text is the log's own copy.
    struct CRecord
    {
        int m_Type = 0;
        Zolva::Core::CCharString m_Text;
        int m_Level = 0;
    };

    CMemMessageLog();
    ~CMemMessageLog() override;

    void AddMessage(int type, const char* text, int level) override;
    void Clear() override;
    void RemoveMessages(int type) override;
    int GetMessageCount() const override;
    int GetMessageCount(int type) const override;

    void SetMaxLevel(int maxLevel) { m_MaxLevel = maxLevel; }
    int GetMaxLevel() const { return m_MaxLevel; }

    // Every stored record in order, including those above the current maximum level; readers skip those with
    // IsVisible.
    int GetRecordCount() const { return m_Records.GetCount(); }
    const CRecord& GetRecord(int index) const { return m_Records[index]; }
    bool IsVisible(const CRecord& record) const { return IsWithinLevel(record.m_Level, m_MaxLevel); }

    // Printing; each skips records above the maximum level.
    void PrintAll() const;
    void PrintLast() const;
    void PrintLastOfType(int type) const;
    void PrintMessage(const CRecord& record) const;

private:
    int m_MaxLevel;
    // Grows geometrically: a parse appends one message at a time.
    Zolva::Core::TDynamicVector<CRecord, Zolva::Core::CExpGrowthStrategy> m_Records;
};

} // namespace CoreUtilities
} // namespace Zolva
