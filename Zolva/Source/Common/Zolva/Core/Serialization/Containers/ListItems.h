#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Serialization {

// The layout of a stored list: the int count under the item key followed by "Count" ("itemCount"), then the items
// under the item key followed by their index in decimal from 0 ("item0", "item1", ... "item12").

// key = itemKey followed by "Count".
inline void MakeCountKey(Zolva::Core::CCharString& key, const char* itemKey)
{
    key.Assign(itemKey);
    key.Append("Count");
}

// key = itemKey followed by index in decimal.
inline void MakeItemKey(Zolva::Core::CCharString& key, const char* itemKey, int index)
{
    Zolva::Core::CCharString number;
    Zolva::Core::IntToString(index, number);
    key.Assign(itemKey);
    key.Append(number);
}

// Writes the count, then runs write(key, index) for each item with the item's key; true when every write
// succeeded. Every item is written even after a failure.
template <class Write>
bool WriteListItems(IWriteDataStream& stream, const char* itemKey, int count, Write write)
{
    Zolva::Core::CCharString key;
    MakeCountKey(key, itemKey);
    bool result = stream.WriteInt(key.GetString(), count);
    for (int i = 0; i < count; ++i)
    {
        MakeItemKey(key, itemKey, i);
        if (!write(key.GetString(), i))
            result = false;
    }
    return result;
}

} // namespace Serialization
} // namespace Zolva
