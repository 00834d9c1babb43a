#pragma once

#include <memory>
#include <string>

#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace ZolvaTest {

// The text stored under the key, or "<absent>".
inline std::string SavedText(const Zolva::Serialization::IReadDataStream& stream, const char* key)
{
    std::unique_ptr<char[]> text;
    if (!stream.ReadString(key, text))
        return "<absent>";
    return text ? text.get() : "";
}

} // namespace ZolvaTest
