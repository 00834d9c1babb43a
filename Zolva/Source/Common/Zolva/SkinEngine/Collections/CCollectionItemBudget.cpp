/*
 * Counts items and replayed elements against two bounds and limits how often a refusal is
 * reported. Take and ChargeElements add, Give and GiveElements subtract, and both refusal paths
 * share m_Reported, so only one of them reports until Give finds room under both bounds.
 */
#include "Zolva/SkinEngine/Collections/CCollectionItemBudget.h"

namespace Zolva {
namespace AppEngine {

bool CCollectionItemBudget::Take(bool& report)
{
    report = false;
    if (m_Count < m_MaxItems && m_Elements < m_MaxElements)
    {
        ++m_Count;
        return true;
    }
    report = TakeReport();
    return false;
}

void CCollectionItemBudget::Give(int elements)
{
    if (m_Count > 0)
        --m_Count;
    GiveElements(elements);
    if (m_Count < m_MaxItems && m_Elements < m_MaxElements)
        m_Reported = false;
}

void CCollectionItemBudget::GiveElements(int elements)
{
    // Clamped so that the count cannot go below 0: giving 8 back from 5 leaves 0.
    if (elements > 0)
        m_Elements -= elements <= m_Elements ? elements : m_Elements;
}

int CCollectionItemBudget::ChargeElements(int dispatched, bool& report)
{
    const int remaining = GetRemainingElements();
    // TakeReport comes last because it uses up the report. With 10 left, 15 dispatched charges 10
    // and may report; -3 charges 0.
    report = dispatched > remaining && TakeReport();
    const int charged = dispatched < 0 ? 0 : (dispatched > remaining ? remaining : dispatched);
    m_Elements += charged;
    return charged;
}

bool CCollectionItemBudget::TakeReport()
{
    if (m_Reported)
        return false;
    m_Reported = true;
    return true;
}

std::string CCollectionItemBudget::GetLimitMessage() const
{
    return "Collections: more than " + std::to_string(m_MaxItems) + " collection items, or more than " +
           std::to_string(m_MaxElements) +
           " elements replayed in them, in one skin or model (the items of collections inside collection items "
           "count as well); the items past that are not built";
}

} // namespace AppEngine
} // namespace Zolva
