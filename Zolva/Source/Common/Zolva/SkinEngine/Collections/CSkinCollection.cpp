#include "Zolva/SkinEngine/Collections/CSkinCollection.h"

#include <limits>

namespace Zolva {
namespace AppEngine {

CSkinCollection::CSkinCollection(const char* id)
    : CSkinCollectionBase(id), m_MinCount(0), m_MaxCount(std::numeric_limits<int>::max())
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
    m_MaxCount = maximum;
}

int CSkinCollection::ClampCount(int count) const
{
    if (count < m_MinCount)
        count = m_MinCount;
    if (count > m_MaxCount)
        count = m_MaxCount;
    return count < 0 ? 0 : count;
}

} // namespace AppEngine
} // namespace Zolva
