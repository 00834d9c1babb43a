#pragma once

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

namespace Zolva {
namespace Containers {

// The read-only form of TVectorMapper: a list gathered element by element from read-only lists of type V, element i
// being element `index` of mapping item i's source. The owner sizes the mapping (which allocates) and fills its
// items in place (which does not); the sources are not owned and must outlive their use. Not synchronised.
template <class T, class V = IConstVector<T>>
class TConstVectorMapper : public virtual IConstVector<T>
{
public:
    struct MappingItem
    {
        const V* m_pSource = nullptr;
        int m_Index = 0;

        bool operator==(const MappingItem& other) const
        {
            return m_pSource == other.m_pSource && m_Index == other.m_Index;
        }
    };
    typedef Zolva::Core::TDynamicVector<MappingItem> Mapping;

    explicit TConstVectorMapper(int count = 0) : m_Mapping(count) {}

    int GetCount() const override { return m_Mapping.GetCount(); }

    const T& GetItem(int index) const override
    {
        const MappingItem& item = m_Mapping[index];
        return item.m_pSource->GetItem(item.m_Index);
    }

    // Element `index` maps to element `sourceIndex` of `source`.
    void SetMapping(int index, const V* source, int sourceIndex)
    {
        m_Mapping[index].m_pSource = source;
        m_Mapping[index].m_Index = sourceIndex;
    }

    Mapping& GetMapping() { return m_Mapping; }
    const Mapping& GetMapping() const { return m_Mapping; }

private:
    Mapping m_Mapping;
};

} // namespace Containers
} // namespace Zolva
