#include "Zolva/Math/SweptHistories/CDoubleRingSerializer.h"

#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"

namespace Zolva {
namespace Math {

CDoubleRingSerializer::CDoubleRingSerializer(const Ring& ring, const char* itemKey)
    : m_Ring(ring), m_ItemKey(itemKey)
{
}

bool CDoubleRingSerializer::Serialize(Zolva::Serialization::IWriteDataStream& stream) const
{
    Zolva::Core::CCharString key(m_ItemKey);
    key.Append("Count");
    const int count = m_Ring.GetCount();
    bool result = stream.WriteInt(key.GetString(), count);
    for (int i = 0; i < count; ++i)
    {
        Zolva::Serialization::TVectorSerializer<Ring>::MakeItemKey(key, m_ItemKey.GetString(), i);
        if (!stream.WriteDouble(key.GetString(), m_Ring[i]))
            result = false;
    }
    return result;
}

} // namespace Math
} // namespace Zolva
