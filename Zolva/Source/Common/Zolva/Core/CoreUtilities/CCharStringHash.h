#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

#include <cstddef>
#include <cstdint>

namespace Zolva {
namespace CoreUtilities {

// 32-bit FNV-1a over the bytes of a text without its NUL; the hash of every map keyed by strings.
class CCharStringHash
{
public:
    static uint32_t Hash(const char* text)
    {
        uint32_t hash = 0x811c9dc5u;
        if (text)
            for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
            {
                hash ^= *p;
                hash *= 16777619u;
            }
        return hash;
    }

    size_t operator()(const Zolva::Core::CCharString& text) const { return Hash(text.GetString()); }
    size_t operator()(const char* text) const { return Hash(text); }
};

} // namespace CoreUtilities
} // namespace Zolva
