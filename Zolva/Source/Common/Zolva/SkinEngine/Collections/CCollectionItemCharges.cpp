/*
 * Remembers what each item was charged, so that the budget gets the same amount back when the item
 * goes. Charge stores the amount and the item's kind under its address, and GiveBack looks it up
 * to choose between returning elements alone or a place too.
 */
#include "Zolva/SkinEngine/Collections/CCollectionItemCharges.h"

#include "Zolva/SkinEngine/Collections/CCollectionItemBudget.h"

namespace Zolva {
namespace AppEngine {

CCollectionItemCharges::~CCollectionItemCharges()
{
    // Returns whatever is still charged, so the budget must outlive this object.
    for (const auto& entry : m_Charges)
        GiveBack(entry.second);
}

bool CCollectionItemCharges::Take(bool templateItem, bool& report)
{
    report = false;
    return templateItem || m_pBudget->Take(report);
}

int CCollectionItemCharges::GetElementLimit() const
{
    const int remaining = m_pBudget->GetRemainingElements();
    // Template items skip the budget's Take, so nothing may be left here; the limit is still at
    // least 1.
    return remaining > 0 ? remaining : 1;
}

void CCollectionItemCharges::Charge(const void* item, bool templateItem, int dispatched, bool& report)
{
    m_Charges[item] = SCharge{m_pBudget->ChargeElements(dispatched, report), templateItem};
}

void CCollectionItemCharges::GiveBack(const void* item)
{
    const auto found = m_Charges.find(item);
    if (found == m_Charges.end())
        return;
    // Copied because the erase destroys the entry.
    const SCharge charge = found->second;
    m_Charges.erase(found);
    GiveBack(charge);
}

void CCollectionItemCharges::GiveBack(const SCharge& charge)
{
    if (charge.m_TemplateItem)
        m_pBudget->GiveElements(charge.m_Elements);
    else
        m_pBudget->Give(charge.m_Elements);
}

const char* CCollectionItemCharges::GetLimitMessage()
{
    m_Message = m_pBudget->GetLimitMessage();
    return m_Message.c_str();
}

} // namespace AppEngine
} // namespace Zolva
