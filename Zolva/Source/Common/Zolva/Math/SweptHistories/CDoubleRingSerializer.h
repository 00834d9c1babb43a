#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Math/SweptHistories/SweptHistory.h"

namespace Zolva {
namespace Math {

// Writes a ring of doubles (the values and time stamps of a swept history) slot by slot in the count-and-items
// form: the int under the item key followed by "Count", then slot i as a double under the item key followed by i
// in decimal ("time0", "time1", ...). CDoubleRingDeSerializer reads it back. Holds the ring without owning it and
// copies the item key; made on the stack of one Serialize call.
class CDoubleRingSerializer : public virtual Zolva::Serialization::ISerialize
{
public:
    typedef SweptHistory::TRing<double> Ring;

    CDoubleRingSerializer(const Ring& ring, const char* itemKey);

    // Every write is made; true only when all succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;

private:
    const Ring& m_Ring;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Math
} // namespace Zolva
