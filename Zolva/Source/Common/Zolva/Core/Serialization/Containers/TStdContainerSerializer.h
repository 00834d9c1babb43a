#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Serialization {

// Writes a standard list (std::vector, std::list, ...) of serialisable items held by value, in list order:
// the int under the item key followed by "Count" (item key "item": "itemCount"), then each item as a nested
// object under the item key followed by its index in decimal from 0 ("item0", "item1", ...). Holds the list
// and copies the item key; the list is not owned and must outlive the writer.
template <class Container>
class TStdContainerSerializer : public virtual ISerialize
{
public:
    TStdContainerSerializer(const Container& items, const char* itemKey) : m_Items(items), m_ItemKey(itemKey) {}

    // True when every write succeeded; a failed write does not stop the later ones.
    bool Serialize(IWriteDataStream& stream) const override
    {
        Zolva::Core::CCharString key(m_ItemKey);
        key.Append("Count");
        bool result = stream.WriteInt(key.GetString(), static_cast<int>(m_Items.size()));
        int index = 0;
        for (typename Container::const_iterator it = m_Items.begin(); it != m_Items.end(); ++it, ++index)
        {
            MakeItemKey(key, index);
            const ISerialize& item = *it;
            if (!stream.WriteObject(key.GetString(), item))
                result = false;
        }
        return result;
    }

private:
    void MakeItemKey(Zolva::Core::CCharString& key, int index) const
    {
        Zolva::Core::CCharString number;
        Zolva::Core::IntToString(index, number);
        key.Assign(m_ItemKey);
        key.Append(number);
    }

    const Container& m_Items;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Serialization
} // namespace Zolva
