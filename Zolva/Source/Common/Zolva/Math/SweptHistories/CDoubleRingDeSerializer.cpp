/*
 * Loads a ring of doubles in two passes over the stream: the first only proves that the needed
 * slots exist, the second resizes and stores, so the ring changes after the last point where the
 * read can fail.
 */
#include "Zolva/Math/SweptHistories/CDoubleRingDeSerializer.h"

#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"

namespace Zolva {
namespace Math {

CDoubleRingDeSerializer::CDoubleRingDeSerializer(Ring& ring, const char* itemKey) : m_Ring(ring), m_ItemKey(itemKey)
{
}

bool CDoubleRingDeSerializer::DeSerialize(const Zolva::Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    Zolva::Core::CCharString key;
    Zolva::Serialization::MakeCountKey(key, m_ItemKey.GetString());
    const int current = m_Ring.GetCount();
    int count = 0;
    const bool hasCount = stream.ReadInt(key.GetString(), count);
    if (!hasCount)
    {
        if (!incremental)
            return false;
        count = current;
    }
    if (count < 0)
        return false;

    // The slots that must be stored: all of them in a complete stream, the new ones in an incremental stream.
    const int firstNeeded = incremental ? (current < count ? current : count) : 0;
    double value = 0.0;
    // An incremental stream that grows the ring from 4 to 8 is probed for slots 4 to 7; one that
    // shrinks it from 8 to 4 starts at 4 and probes nothing.
    for (int i = firstNeeded; i < count; ++i)
    {
        Zolva::Serialization::MakeItemKey(key, m_ItemKey.GetString(), i);
        if (!stream.ReadDouble(key.GetString(), value))
            return false;
    }

    if (count != current)
    {
        m_Ring.Resize(count, true);
        for (int i = current; i < count; ++i)
            m_Ring[i] = 0.0;
    }
    for (int i = 0; i < count; ++i)
    {
        Zolva::Serialization::MakeItemKey(key, m_ItemKey.GetString(), i);
        // The result is not tested: past the first pass, only a slot that an incremental stream
        // left out can be missing.
        stream.ReadDouble(key.GetString(), m_Ring[i]);
    }
    return true;
}

} // namespace Math
} // namespace Zolva
