#pragma once

#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Core/Serialization/Containers/TVectorDeSerializer.h"

#include <type_traits>

namespace Zolva {
namespace Serialization {

// Reads a whole framework vector V (GetCount, indexing and Resize(count, shrink), e.g. Zolva::Core::TDynamicVector
// with default-constructible elements) from the layout that TVectorSerializer writes:
//  - the count found: the vector is resized to it (storage shrinking when it gets smaller; elements added at the
//    end are default-constructed), then every element reads itself as with TVectorDeSerializer; the result is that
//    read's result;
//  - no count in an incremental stream: the elements the vector has read themselves; the result is false (the
//    caller treats it as nothing read);
//  - no count in a complete stream: nothing is read; false.
// The count comes from saved data, so it is checked before anything is sized from it: a negative count, or one
// that needs elements the stream does not hold (in a complete stream every element up to the count; in an
// incremental stream, which leaves unchanged elements out, the elements beyond the vector's current count), makes
// the read answer false with the vector untouched. Checking stops at the first missing element, so its cost is
// bounded by the elements present.
template <class V>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V>
{
    typedef TVectorDeSerializer<V> Base;

public:
    TDynamicVectorDeSerializer(V& vector, const char* itemKey) : Base(vector, itemKey) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        Zolva::Core::CCharString key;
        MakeCountKey(key, this->m_ItemKey.GetString());
        int count = 0;
        if (!stream.ReadInt(key.GetString(), count))
        {
            if (stream.IsIncremental())
                this->ReadElements(stream);
            return false;
        }
        if (!IsCountHeld(stream, count))
            return false;

        const int oldCount = this->m_Vector.GetCount();
        this->m_Vector.Resize(count, true);
        // Storage kept by the growth strategy may hold elements of an earlier, longer content: new places start
        // as default elements whatever the storage held.
        typedef typename std::remove_reference<decltype(this->m_Vector[0])>::type Element;
        for (int i = oldCount; i < count; ++i)
            this->m_Vector[i] = Element();
        return this->ReadElements(stream);
    }

private:
    // Answers true without reading anything, so that ReadObject tells only whether a nested object is there.
    class CPresenceProbe : public virtual IDeSerialize
    {
    public:
        bool DeSerialize(const IReadDataStream&) override { return true; }
    };

    bool IsCountHeld(const IReadDataStream& stream, int count) const
    {
        if (count < 0)
            return false;
        const int current = this->m_Vector.GetCount();
        int first = 0;
        if (stream.IsIncremental())
            first = current < count ? current : count;
        Zolva::Core::CCharString key;
        CPresenceProbe probe;
        for (int i = first; i < count; ++i)
        {
            MakeItemKey(key, this->m_ItemKey.GetString(), i);
            if (!stream.ReadObject(key.GetString(), probe))
                return false;
        }
        return true;
    }
};

} // namespace Serialization
} // namespace Zolva
