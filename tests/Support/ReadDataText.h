#pragma once

// The bytes stored under a key of a stream, as text; "(absent)" when the key is not there.

#include "Zolva/Core/Serialization/IReadDataStream.h"

#include <string>

namespace ZolvaTest {

inline std::string ReadDataText(const Zolva::Serialization::IReadDataStream& stream, const char* key)
{
    void* bytes = nullptr;
    unsigned size = 0;
    if (!stream.ReadData(key, bytes, size))
        return "(absent)";
    std::string text(static_cast<char*>(bytes), size);
    delete[] static_cast<char*>(bytes);
    return text;
}

} // namespace ZolvaTest
