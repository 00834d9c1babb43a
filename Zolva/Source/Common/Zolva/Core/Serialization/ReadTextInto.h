#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"

#include <memory>

namespace Zolva {
namespace Serialization {

// Reads the string of the key into `text`, which keeps its value when the key cannot be read; answers whether it
// was read.
inline bool ReadTextInto(const IReadDataStream& stream, const char* key, Zolva::Core::CCharString& text)
{
    std::unique_ptr<char[]> read;
    if (!stream.ReadString(key, read))
        return false;
    text.Attach(read.release());
    return true;
}

} // namespace Serialization
} // namespace Zolva
