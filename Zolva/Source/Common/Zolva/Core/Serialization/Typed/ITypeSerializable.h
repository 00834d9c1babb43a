#pragma once

#include "Zolva/Core/Serialization/ISerializable.h"

namespace Zolva {
namespace Serialization {

// A serialisable object that is stored together with its class id, so that a reader can create an object of
// the same class through the class registry before reading its content (see CTypeSerializer).
class ITypeSerializable : public virtual ISerializable
{
public:
    // The class GUID text under which the class is registered; constant text owned by the class.
    virtual const char* GetTypeId() const = 0;
};

} // namespace Serialization
} // namespace Zolva
