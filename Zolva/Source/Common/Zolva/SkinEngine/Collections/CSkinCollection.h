#pragma once

#include "Zolva/DataModel/ICollection.h"
#include "Zolva/SkinEngine/Collections/CSkinCollectionBase.h"

namespace Zolva {
namespace AppEngine {

// The collection of a COLLECTION element: its count is set from outside (the element's "count", its id.count
// parameter, a loaded model state or a script). Every count given is first raised to the minimum, then lowered to
// the maximum of the element (0 and 2147483647 unless set), and then raised to 0 when still negative.
class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
    explicit CSkinCollection(const char* id);
    ~CSkinCollection() override;

    // Stores the clamped count and builds or tears down the items at the end of the list.
    void SetCount(int count) override;

    // The bounds of every later count, as the element gives them; the current count is not changed.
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
