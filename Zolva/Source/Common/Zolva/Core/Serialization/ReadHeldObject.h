#pragma once

#include "Zolva/Core/Serialization/Typed/TOwnershipWithCloneTypeDeSerializer.h"

namespace Zolva {
namespace Serialization {

// Reads the object stored under key into a member held in a TOwnershipWithClone (see
// TOwnershipWithCloneTypeDeSerializer) and answers what the stream's ReadObject answered. When nothing was read
// from a complete stream, or the holder is left empty (a stored null), setDefault() installs the holder class's
// default, so that the member is never empty afterwards.
template <class I, class SetDefault>
bool ReadHeldObject(const IReadDataStream& stream, const char* key, Zolva::Core::TOwnershipWithClone<const I>& holder,
                    SetDefault setDefault)
{
    TOwnershipWithCloneTypeDeSerializer<I> reader(holder);
    const bool read = stream.ReadObject(key, reader);
    if ((!read && !stream.IsIncremental()) || !holder.Get())
        setDefault();
    return read;
}

} // namespace Serialization
} // namespace Zolva
