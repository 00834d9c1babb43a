#pragma once

#include <string>

namespace Zolva {
namespace AppEngine {

// The budget of collection items of one skin or model, however the collections nest: every item that a collection
// item factory builds for the model or for a collection inside one of its items (the factories of nested
// collections build for the same top model) takes one place, and gives it back when it is destroyed. Template
// items (which only show an item's shape) take none. Past kMaxItems an item is not built: a collection inside a
// collection's item would otherwise multiply the per-collection bound (CSkinCollection::kMaxItemCount) with every
// level. The elements that the items' parses dispatch (each item replays its template in a parse of its own) are
// counted the same way against kMaxElements, so that a REPEAT or template calls inside an item do not multiply the
// element bound of one parse with the items: an item parse may dispatch what is left, and its elements go back
// with the item. Template items take no place but their elements count while they exist. The first refusal since
// the budget last had room is the one to report, once.
//
// Owned by its skin model; used on the model's thread; taking and giving allocate nothing.
class CCollectionItemBudget
{
public:
    // Far above what a real skin builds (a few hundred items): as many as one collection may hold.
    static constexpr int kMaxItems = 10000;
    // As many elements as one parse may dispatch (CSkinParser::kMaxElements).
    static constexpr int kMaxElements = 250000;

    CCollectionItemBudget() = default;
    CCollectionItemBudget(const CCollectionItemBudget&) = delete;
    CCollectionItemBudget& operator=(const CCollectionItemBudget&) = delete;

    // Takes a place for one item: true when it is taken. False past the bound of items, or when no element is
    // left, with `report` true for the first refusal since the budget last had room (its caller logs
    // GetLimitMessage as an Error) and false after it.
    bool Take(bool& report);
    // Gives back the place of a destroyed item and the elements its parse was charged; below the bounds, the next
    // refusal is reported again.
    void Give(int elements);
    // Gives back the elements of a destroyed template item (the report is left as it is).
    void GiveElements(int elements);
    // The elements an item's parse may still dispatch (at least 1 after a successful Take; 0 when none is left).
    int GetRemainingElements() const { return m_MaxElements - m_Elements; }
    // Charges the elements an item's parse dispatched (at most what was left) and answers what was charged; an
    // item parse that went past what was left is reported as a refusal is (`report`).
    int ChargeElements(int dispatched, bool& report);
    int GetCount() const { return m_Count; }
    int GetElementCount() const { return m_Elements; }
    // The bound; kMaxItems unless lowered (tests show the budget's behaviour on fewer items). A value not below
    // kMaxItems, or not above 0, keeps kMaxItems.
    void LowerMaxItems(int maxItems) { m_MaxItems = maxItems > 0 && maxItems < kMaxItems ? maxItems : kMaxItems; }
    int GetMaxItems() const { return m_MaxItems; }
    // The same for the elements.
    void LowerMaxElements(int maxElements)
    {
        m_MaxElements = maxElements > 0 && maxElements < kMaxElements ? maxElements : kMaxElements;
    }
    // The Error of the refusal: the bound and that the items past it are not built.
    std::string GetLimitMessage() const;

private:
    // The first refusal since the budget last had room: reported by its caller.
    bool TakeReport();

    int m_MaxItems = kMaxItems;
    int m_MaxElements = kMaxElements;
    int m_Count = 0;
    int m_Elements = 0;
    bool m_Reported = false;
};

} // namespace AppEngine
} // namespace Zolva
