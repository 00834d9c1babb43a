#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// Copies a text into a host buffer of maxLength bytes: cut to maxLength - 1 characters and a NUL; nothing for a
// missing buffer or maxLength <= 0.
inline void RTASCopyOut(const std::string& text, char* buffer, int32_t maxLength)
{
    if (!buffer || maxLength <= 0)
        return;
    const size_t length = std::min(text.size(), size_t(maxLength - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}
