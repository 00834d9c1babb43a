#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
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
        typename Container::const_iterator it = m_Items.begin();
        return WriteListItems(stream, m_ItemKey.GetString(), static_cast<int>(m_Items.size()),
                              [&](const char* key, int) {
                                  const ISerialize& item = *it++;
                                  return stream.WriteObject(key, item);
                              });
    }

private:
    const Container& m_Items;
    Zolva::Core::CCharString m_ItemKey;
};

} // namespace Serialization
} // namespace Zolva
