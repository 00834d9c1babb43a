#pragma once

#include "Zolva/Core/Containers/NamedAttributesFwd.h"
#include "Zolva/Core/Serialization/TSerializableNamedValue.h"

#include <vector>

namespace Zolva {
namespace Serialization {

// The list form in which a named-attributes set is stored: one name/value item per pair.
typedef std::vector<TSerializableNamedValue<char*>> NamedAttributesList;

// Replaces the list's content by the set's pairs, sorted by name in ascending strcmp order.
void CollectSortedPairs(const Zolva::Containers::IConstNamedAttributes& attributes, NamedAttributesList& list);

} // namespace Serialization
} // namespace Zolva
