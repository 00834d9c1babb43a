#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Math/SweptHistories/SweptHistory.h"

namespace Zolva {
namespace Math {

// Reads a ring of doubles from the form CDoubleRingSerializer writes, resizing the ring to the stored count.
// Holds the ring without owning it and copies the item key; made on the stack of one DeSerialize call.
//
// The count comes from saved data, so the slots it needs are checked before the ring is sized from it: a negative
// count, or a missing slot (in a complete stream any slot below the count, in an incremental stream a slot beyond
// the ring's current count, since unchanged slots are left out there) make the read answer false with the ring
// untouched. Checking stops at the first missing slot, so its cost is bounded by what the stream holds.
// Otherwise the ring takes the count (new slots 0) and every stored slot; the result is true. Without the count,
// an incremental stream updates the stored slots below the current count in place (true); a complete one reads
// nothing (false).
class CDoubleRingDeSerializer : public virtual Zolva::Serialization::IDeSerialize
{
public:
    typedef SweptHistory::TRing<double> Ring;

    CDoubleRingDeSerializer(Ring& ring, const char* itemKey);

    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

private:
    Ring& m_Ring;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Math
} // namespace Zolva
