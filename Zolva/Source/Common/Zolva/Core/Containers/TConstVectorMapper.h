#pragma once

#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/TVectorMapping.h"

namespace Zolva {
namespace Containers {

// The read-only form of TVectorMapper: a list gathered element by element from read-only lists of type V, element i
// being element `index` of mapping item i's source. The owner sizes the mapping (which allocates) and fills its
// items in place (which does not); the sources are not owned and must outlive their use. Not synchronised.
template <class T, class V = IConstVector<T>>
class TConstVectorMapper : public virtual IConstVector<T>, public TVectorMapping<const V>
{
    typedef TVectorMapping<const V> Base;

public:
    typedef typename Base::MappingItem MappingItem;
    typedef typename Base::Mapping Mapping;

    explicit TConstVectorMapper(int count = 0) : Base(count) {}

    int GetCount() const override { return this->GetMapping().GetCount(); }

    const T& GetItem(int index) const override
    {
        const MappingItem& item = this->GetMapping()[index];
        return item.m_pSource->GetItem(item.m_Index);
    }
};

} // namespace Containers
} // namespace Zolva
