#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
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
        return WriteListItems(stream, m_ItemKey.GetString(), m_Vector.GetCount(), [&](const char* key, int i) {
            const ISerialize& item = m_Vector[i];
            return stream.WriteObject(key, item);
        });
    }

private:
    const V& m_Vector;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Serialization
} // namespace Zolva
