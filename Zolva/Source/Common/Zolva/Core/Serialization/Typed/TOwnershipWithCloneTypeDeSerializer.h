#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"

#include <memory>

namespace Zolva {
namespace Serialization {

// Reads one object stored by type into a member held in a TOwnershipWithClone over const I (I as for
// TRuntimeDeSerializer, with a const Clone giving a new I). It never writes into an object the holder does not
// own (a process-wide shared instance, a foreign object):
//  - an owned object is the candidate, so a read of the same class updates it in place;
//  - otherwise the candidate is null (a stored object is created anew), except in an incremental stream without a
//    "type" key here, where it is a clone of the held object, so that the update goes into the holder's own copy.
// On success the holder takes the candidate, owned (the previous object is deleted when it was owned and is not
// the candidate); a stored "isNull" true leaves the holder empty, and the holder's class then installs its
// default. On failure every object made for the read is deleted, the holder is unchanged (an owned object read in
// place keeps what its own read changed) and the result is whether the stream is incremental: a missing member is
// no error in an undo state, and in a complete stream the holder's class decides what the failure means.
//
// Holds the holder by reference, owns nothing beyond the read; made on the stack of one DeSerialize call.
template <class I>
class TOwnershipWithCloneTypeDeSerializer : public virtual IDeSerialize
{
public:
    typedef Zolva::Core::TOwnershipWithClone<const I> Holder;

    explicit TOwnershipWithCloneTypeDeSerializer(Holder& holder) : m_Holder(holder) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const I* held = m_Holder.Get();
        I* candidate = nullptr;
        std::unique_ptr<I> clone;
        if (m_Holder.IsOwned())
            candidate = const_cast<I*>(held);
        else if (held && stream.IsIncremental() && !HasType(stream))
        {
            clone.reset(held->Clone());
            candidate = clone.get();
        }

        // A failed read leaves the candidate as it was or null (the run-time reader deletes what it made and could
        // not fill), so what remains to discard on failure is the clone, which unique_ptr deletes.
        TRuntimeDeSerializer<I> reader(&candidate);
        if (!reader.DeSerialize(stream))
            return stream.IsIncremental();

        // The clone survives only as the new member; replaced by a new object or dropped for "isNull", it goes.
        if (candidate == clone.get())
            clone.release();
        m_Holder.Set(candidate, true);
        return true;
    }

private:
    static bool HasType(const IReadDataStream& stream)
    {
        std::unique_ptr<char[]> text;
        return stream.ReadString("type", text);
    }

    Holder& m_Holder;
};

} // namespace Serialization
} // namespace Zolva
