/*
 * Hands the ring to the shared list writer, which gets each value through the callback. Slots go
 * out in storage order, not time order, so finding the newest point again takes the separately
 * stored current index.
 */
#include "Zolva/Math/SweptHistories/CDoubleRingSerializer.h"

#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"

namespace Zolva {
namespace Math {

CDoubleRingSerializer::CDoubleRingSerializer(const Ring& ring, const char* itemKey)
    : m_Ring(ring), m_ItemKey(itemKey)
{
}

bool CDoubleRingSerializer::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    return Zolva::Serialization::WriteListItems(stream, m_ItemKey.GetString(), m_Ring.GetCount(),
                                                [&](const char* key, int i) { return stream.WriteDouble(key, m_Ring[i]); });
}

} // namespace Math
} // namespace Zolva
