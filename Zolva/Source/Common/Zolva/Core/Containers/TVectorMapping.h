#pragma once

#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

namespace Zolva {
namespace Containers {

// The mapping that the vector mappers share (TConstVectorMapper, TVectorMapper): item i names the source list of
// type V (const for the read-only mapper) and the index in it of element i. The owner sizes the mapping (which
// allocates) and fills its items in place (which does not); the sources are not owned and must outlive their
// use. Not synchronised.
template <class V>
class TVectorMapping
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

    explicit TVectorMapping(int count) : m_Mapping(count) {}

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
