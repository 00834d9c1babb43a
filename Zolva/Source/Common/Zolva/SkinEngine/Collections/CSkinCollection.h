#pragma once

#include "Zolva/DataModel/ICollection.h"
#include "Zolva/SkinEngine/Collections/CSkinCollectionBase.h"

namespace Zolva {
namespace AppEngine {

// The collection of a COLLECTION element: its count is set from outside (the element's "count", its id.count
// parameter, a loaded model state or a script). Every count given is first raised to the minimum, then lowered to
// the maximum of the element (0 and kMaxItemCount unless set), and then raised to 0 when still negative. A maximum
// above kMaxItemCount is lowered to it: every item is a parse of its own, and a count from a damaged preset or
// host chunk must not keep the host building items for hours.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    // The largest count any collection takes.
    static constexpr int kMaxItemCount = 10000;

    explicit CSkinCollection(const char* id);
    ~CSkinCollection() override;

    // Stores the clamped count and builds or tears down the items at the end of the list.
    void SetCount(int count) override;

    // The bounds of every later count, as the element gives them (the maximum at most kMaxItemCount); the current
    // count is not changed.
    void SetCountRange(int minimum, int maximum);
    int GetMinCount() const { return m_MinCount; }
    int GetMaxCount() const { return m_MaxCount; }
    // The count clamped to the bounds.
    int ClampCount(int count) const;

private:
    int m_MinCount;
    int m_MaxCount;
};

} // namespace AppEngine
} // namespace Zolva
