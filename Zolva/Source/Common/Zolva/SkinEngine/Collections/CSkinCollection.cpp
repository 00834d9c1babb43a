/*
 * Limits a count set from outside to the stored range before the base class turns it into items.
 */
#include "Zolva/SkinEngine/Collections/CSkinCollection.h"

namespace Zolva {
namespace AppEngine {

CSkinCollection::CSkinCollection(const char* id)
    : CSkinCollectionBase(id), m_MinCount(0), m_MaxCount(kMaxItemCount)
{
}

CSkinCollection::~CSkinCollection()
{
}

void CSkinCollection::SetCount(int count)
{
    ChangeCount(ClampCount(count));
}

void CSkinCollection::SetCountRange(int minimum, int maximum)
{
    m_MinCount = minimum;
    m_MaxCount = maximum > kMaxItemCount ? kMaxItemCount : maximum;
}

int CSkinCollection::ClampCount(int count) const
{
    // The maximum wins over the minimum: with a range of 5 to 3, a count of 1 becomes 5, then 3.
    if (count < m_MinCount)
        count = m_MinCount;
    if (count > m_MaxCount)
        count = m_MaxCount;
    return count < 0 ? 0 : count;
}

} // namespace AppEngine
} // namespace Zolva
