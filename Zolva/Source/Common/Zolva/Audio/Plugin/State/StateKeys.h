#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The key of element index of a saved list: the prefix followed by the index in decimal ("p0", "s12", "obj3").
inline const char* MakeIndexKey(Core::CCharString& key, const char* prefix, int index)
{
    Serialization::MakeItemKey(key, prefix, index);
    return key.GetString();
}

// Reads a saved list into the instance's `count` elements: the stored "count" only tells that the list is there
// (the instance's own count decides), then read(i, key, incremental) runs for each element with its key (the
// prefix followed by i). True for an instance without elements, and when "count" was found or the stream is
// incremental; false tells the caller of a complete read to reset the list.
template <class Read>
bool ReadListElements(const Serialization::IReadDataStream& stream, int count, const char* prefix, Read read)
{
    if (count < 1)
        return true;
    const bool incremental = stream.IsIncremental();
    int storedCount = 0;
    const bool hasCount = stream.ReadInt("count", storedCount);
    Core::CCharString key;
    for (int i = 0; i < count; ++i)
        read(i, MakeIndexKey(key, prefix, i), incremental);
    return hasCount || incremental;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
