#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"

namespace Zolva {
namespace Serialization {

// Reads the elements that a framework vector V (GetCount and indexing) already has from the layout that
// TVectorSerializer writes: element i (an IDeSerialize object) reads itself from the nested object under the item
// key followed by i; the count key is not read. Holds the vector and copies the item key; the vector is not owned
// and must outlive the reader. Made on the stack of one DeSerialize call.
template <class V>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
    TVectorDeSerializer(V& vector, const char* itemKey) : m_Vector(vector), m_ItemKey(itemKey) {}

    // Every element is attempted; true when all reads succeed (also with no elements), else whether the stream is
    // incremental (an undo state leaves out the elements that did not change).
    bool DeSerialize(const IReadDataStream& stream) override { return ReadElements(stream); }

protected:
    bool ReadElements(const IReadDataStream& stream)
    {
        Zolva::Core::CCharString key;
        bool result = true;
        const int count = m_Vector.GetCount();
        for (int i = 0; i < count; ++i)
        {
            MakeItemKey(key, m_ItemKey.GetString(), i);
            IDeSerialize& item = m_Vector[i];
            if (!stream.ReadObject(key.GetString(), item))
                result = false;
        }
        return result || stream.IsIncremental();
    }

    V& m_Vector;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Serialization
} // namespace Zolva
