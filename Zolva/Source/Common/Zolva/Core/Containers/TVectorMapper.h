#pragma once

#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

namespace Zolva {
namespace Containers {

// A list gathered element by element from other lists of type V: element i is element `index` of mapping item
// i's source. The owner sizes the mapping and fills its items in place; the sources are not owned and must
// outlive the mapper. Not synchronised.
template <class T, class V = IVector<T>>
class TVectorMapper : public virtual IVector<T>
{
public:
    struct MappingItem
    {
        V* m_pSource = nullptr;
        int m_Index = 0;

        bool operator==(const MappingItem& other) const
        {
            return m_pSource == other.m_pSource && m_Index == other.m_Index;
        }
    };
    typedef Zolva::Core::TDynamicVector<MappingItem> Mapping;

    explicit TVectorMapper(int count = 0) : m_Mapping(count) {}

    int GetCount() const override { return m_Mapping.GetCount(); }

    const T& GetItem(int index) const override
    {
        const MappingItem& item = m_Mapping[index];
        return static_cast<const V*>(item.m_pSource)->GetItem(item.m_Index);
    }

    T& GetItem(int index) override
    {
        const MappingItem& item = m_Mapping[index];
        return item.m_pSource->GetItem(item.m_Index);
    }

    // Element `index` maps to element `sourceIndex` of `source`.
    void SetMapping(int index, V* source, int sourceIndex)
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
