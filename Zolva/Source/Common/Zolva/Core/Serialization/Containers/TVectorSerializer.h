#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Serialization {

// Writes a framework vector V (GetCount and indexing, e.g. Zolva::Core::TDynamicVector) whose elements are
// ISerialize objects: the int under the item key followed by "Count" (item key "item": "itemCount"), then element
// i as a nested object under the item key followed by i in decimal from 0 ("item0", "item1", ... "item10").
// TVectorDeSerializer and TDynamicVectorDeSerializer read this layout back. Holds the vector and copies the item
// key; the vector is not owned and must outlive the writer. Made on the stack of one Serialize call.
template <class V>
class TVectorSerializer : public virtual ISerialize
{
public:
    TVectorSerializer(const V& vector, const char* itemKey) : m_Vector(vector), m_ItemKey(itemKey) {}

    // True when every write succeeded; every element is written even after a failure.
    bool Serialize(IWriteDataStream& stream) const override
    {
        Zolva::Core::CCharString key(m_ItemKey);
        key.Append("Count");
        const int count = m_Vector.GetCount();
        bool result = stream.WriteInt(key.GetString(), count);
        for (int i = 0; i < count; ++i)
        {
            MakeItemKey(key, m_ItemKey.GetString(), i);
            const ISerialize& item = m_Vector[i];
            if (!stream.WriteObject(key.GetString(), item))
                result = false;
        }
        return result;
    }

    // key = itemKey followed by index in decimal.
    static void MakeItemKey(Zolva::Core::CCharString& key, const char* itemKey, int index)
    {
        Zolva::Core::CCharString number;
        Zolva::Core::IntToString(index, number);
        key.Assign(itemKey);
        key.Append(number);
    }

private:
    const V& m_Vector;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Serialization
} // namespace Zolva
