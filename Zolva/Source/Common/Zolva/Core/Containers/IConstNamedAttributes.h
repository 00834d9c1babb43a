#pragma once

#include "Zolva/Core/Containers/IConstValueIterator.h"

namespace Zolva {
namespace Containers {

// A read-only set of named text attributes: the attributes of a skin element, the skin preprocessor's
// variables, the context of a data stream. Names are unique and case-sensitive; a value is never null.
class IConstNamedAttributes
{
public:
    // The value of the name, or null when the name is absent.
    virtual const char* GetValue(const char* name) const = 0;
    // New iterators over the names and over the values, walking the entries in the same order so that the
    // two can be stepped together. The caller deletes them; they are valid while the set is not changed.
    virtual IConstValueIterator<char const*>* CreateNamesIterator() const = 0;
    virtual IConstValueIterator<char const*>* CreateValuesIterator() const = 0;
    virtual ~IConstNamedAttributes() {}
};

} // namespace Containers
} // namespace Zolva
