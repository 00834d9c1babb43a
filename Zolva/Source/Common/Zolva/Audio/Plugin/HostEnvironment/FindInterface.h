#pragma once

#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The optional interface I (with its InterfaceId) of a custom property value, found as the value's member named
// by the interface id; null when the value does not answer it.
template <class I>
I* FindInterface(DataModel::Objects::IDynamicPropertyValue& value)
{
    return dynamic_cast<I*>(value.GetObject(I::InterfaceId));
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
