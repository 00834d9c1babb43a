#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"

#include <utility>

namespace Zolva {
namespace Serialization {

// Reads a standard list (std::vector, std::list, ...) of items held by value from the layout that
// TStdContainerSerializer writes, updating the list in place:
//  1. the count is the int under the item key followed by "Count"; when it is absent, an incremental stream
//     keeps the current length while a complete stream fails at once (list unchanged);
//  2. the existing items below the count read themselves in place from "<key>0", "<key>1", ...; items
//     beyond the count are removed;
//  3. up to the count, new default items are read from the following keys and appended.
// The result is true when every read succeeded, or else when the stream is incremental (an undo state leaves
// out the items that did not change). Bad input fails (false) without going further: a negative count leaves
// the list unchanged, and a new item that cannot be read is not appended and ends the read (on a complete
// stream, and also on an incremental one, which always carries the items it adds). Holds the list and copies
// the item key; the list is not owned and must outlive the reader.
template <class Container>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
    typedef typename Container::value_type Item;

    TStdContainerDeSerializer(Container& items, const char* itemKey) : m_Items(items), m_ItemKey(itemKey) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        Zolva::Core::CCharString key;
        MakeCountKey(key, m_ItemKey.GetString());
        int count = static_cast<int>(m_Items.size());
        if (!stream.ReadInt(key.GetString(), count) && !incremental)
            return false;
        if (count < 0)
            return false;

        bool allRead = true;
        int index = 0;
        typename Container::iterator it = m_Items.begin();
        for (; it != m_Items.end() && index < count; ++it, ++index)
        {
            Zolva::Serialization::MakeItemKey(key, m_ItemKey.GetString(), index);
            IDeSerialize& item = *it;
            if (!stream.ReadObject(key.GetString(), item))
                allRead = false;
        }
        m_Items.erase(it, m_Items.end());

        for (; index < count; ++index)
        {
            Zolva::Serialization::MakeItemKey(key, m_ItemKey.GetString(), index);
            Item item;
            IDeSerialize& reader = item;
            if (!stream.ReadObject(key.GetString(), reader) || (!allRead && !incremental))
                return false;
            m_Items.insert(m_Items.end(), std::move(item));
        }
        return allRead || incremental;
    }

private:
    Container& m_Items;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Serialization
} // namespace Zolva
