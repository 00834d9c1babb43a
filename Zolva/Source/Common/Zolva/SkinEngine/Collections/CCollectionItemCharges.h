#pragma once

#include <string>
#include <unordered_map>

namespace Zolva {
namespace AppEngine {

class CCollectionItemBudget;

// What the items of one collection item factory took from the collection item budget of their top model
// (CCollectionItemBudget): a place for each item but the template item, and the elements each item's parse
// dispatched. An item's charge goes back when the factory destroys the item (GiveBack), and whatever is still
// charged when the charges go. The budget is not owned and must outlive the charges. Used on the factory's thread.
class CCollectionItemCharges
{
public:
    explicit CCollectionItemCharges(CCollectionItemBudget& budget) : m_pBudget(&budget) {}
    CCollectionItemCharges(const CCollectionItemCharges&) = delete;
    CCollectionItemCharges& operator=(const CCollectionItemCharges&) = delete;
    // Gives back every charge still held.
    ~CCollectionItemCharges();

    // Before an item is built: true when it may be (a template item always may). False past the budget, with
    // `report` true when the caller is to log GetLimitMessage as an Error (once until the budget has room again).
    bool Take(bool templateItem, bool& report);
    // The element bound of the next item's parse: what is left of the budget, at least 1.
    int GetElementLimit() const;
    // After the item was built: charges the elements its parse dispatched (at most what was left); `report` as for
    // Take when the parse went past what was left.
    void Charge(const void* item, bool templateItem, int dispatched, bool& report);
    // The item is destroyed: its place and elements go back (nothing for an item never charged).
    void GiveBack(const void* item);
    // The Error of a refusal.
    const char* GetLimitMessage();

private:
    struct SCharge
    {
        int m_Elements;
        bool m_TemplateItem;
    };
    void GiveBack(const SCharge& charge);

    CCollectionItemBudget* m_pBudget;
    std::unordered_map<const void*, SCharge> m_Charges;
    std::string m_Message;
};

} // namespace AppEngine
} // namespace Zolva
