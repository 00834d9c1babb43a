#pragma once

#include <cstring>

namespace Zolva {
namespace Core {

// A heap copy of the text made with new[] (freed with delete[]), in which null stays null.
inline char* DuplicateText(const char* text)
{
    if (!text)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

} // namespace Core
} // namespace Zolva
