#pragma once

#include "Zolva/Core/Containers/IConstNamedAttributes.h"

namespace Zolva {
namespace Containers {

// A writable set of named text attributes. Null names are ignored by every operation and an empty name is
// never stored; a null value is stored as the empty text.
class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    // Replaces the value of an existing name or inserts the pair; the set keeps copies of both texts.
    virtual void SetValue(const char* name, const char* value) = 0;
    // Removes the name and its value; nothing when the name is absent.
    virtual void RemoveValue(const char* name) = 0;
    // Removes every pair.
    virtual void Clear() = 0;
};

} // namespace Containers
} // namespace Zolva
