#pragma once

#include <string>

#include "Zolva/Core/Serialization/IReadDataStream.h"

namespace ZolvaTest {

// The text stored under the key, or "<absent>".
inline std::string SavedText(const Zolva::Serialization::IReadDataStream& stream, const char* key)
{
    char* text = nullptr;
    if (!stream.ReadString(key, text))
        return "<absent>";
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

} // namespace ZolvaTest
