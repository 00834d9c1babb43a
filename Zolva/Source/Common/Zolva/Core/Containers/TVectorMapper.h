#pragma once

#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Containers/TVectorMapping.h"

namespace Zolva {
namespace Containers {

// A list gathered element by element from other lists of type V: element i is element `index` of mapping item
// i's source. The owner sizes the mapping and fills its items in place; the sources are not owned and must
// outlive the mapper. Not synchronised.
template <class T, class V = IVector<T>>
class TVectorMapper : public virtual IVector<T>, public TVectorMapping<V>
{
    typedef TVectorMapping<V> Base;

public:
    typedef typename Base::MappingItem MappingItem;
    typedef typename Base::Mapping Mapping;

    explicit TVectorMapper(int count = 0) : Base(count) {}

    int GetCount() const override { return this->GetMapping().GetCount(); }

    const T& GetItem(int index) const override
    {
        const MappingItem& item = this->GetMapping()[index];
        return static_cast<const V*>(item.m_pSource)->GetItem(item.m_Index);
    }

    T& GetItem(int index) override
    {
        const MappingItem& item = this->GetMapping()[index];
        return item.m_pSource->GetItem(item.m_Index);
    }
};

} // namespace Containers
} // namespace Zolva
