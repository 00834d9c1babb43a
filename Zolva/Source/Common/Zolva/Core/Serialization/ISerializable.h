#pragma once

#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace Serialization {

// Both directions of the named-key data stream.
class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
};

} // namespace Serialization
} // namespace Zolva
