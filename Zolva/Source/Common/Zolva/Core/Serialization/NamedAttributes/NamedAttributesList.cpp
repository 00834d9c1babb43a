/*
 * Flattens a named-attributes set into name/value pairs, then sorts them by name. An incremental
 * read starts from this list too, so the order decides which pair an item index means.
 */
#include "Zolva/Core/Serialization/NamedAttributes/NamedAttributesList.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Zolva {
namespace Serialization {

void CollectSortedPairs(const Zolva::Containers::IConstNamedAttributes& attributes, NamedAttributesList& list)
{
    list.clear();
    typedef Zolva::Containers::IConstValueIterator<char const*> Iterator;
    {
        const std::unique_ptr<Iterator> names(attributes.CreateNamesIterator());
        const std::unique_ptr<Iterator> values(attributes.CreateValuesIterator());
        if (names && values)
        {
            names->MoveToFirst();
            values->MoveToFirst();
            // Names and values are paired by position, so both iterators must run in the same
            // order; when one ends first, the rest of the other is dropped.
            while (!names->IsAtEnd() && !values->IsAtEnd())
            {
                list.push_back(NamedAttributesList::value_type(names->GetCurrent(), values->GetCurrent()));
                names->MoveToNext();
                values->MoveToNext();
            }
        }
    }
    std::sort(list.begin(), list.end(),
              [](const NamedAttributesList::value_type& a, const NamedAttributesList::value_type& b) {
                  // Byte order, not numeric or alphabetical: "B" sorts before "a", and "x10"
                  // before "x2".
                  return std::strcmp(a.GetName().GetString(), b.GetName().GetString()) < 0;
              });
}

} // namespace Serialization
} // namespace Zolva
