/*
 * Converts byte blocks to Base32 text and back, matching 5 bytes (40 bits, first byte highest)
 * with 8 characters at a time. The encoder allocates its text, while the decoder fills a caller's
 * buffer. Decoding goes over the text twice, so that nothing is written until every group has
 * passed the checks.
 */
#include "Zolva/Core/Serialization/Encoding/Base32.h"

#include <cstddef>

namespace Zolva {
namespace Serialization {

namespace {

const char s_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// Digits continue after the letters: '2' gives 26 and '7' gives 31. '=' gives -1 like other
// characters outside the alphabet.
int QuintetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= '2' && c <= '7')
        return c - '2' + 26;
    return -1;
}

// Bytes of a group that ends in `padding` "=" characters, or -1 when no group length gives that padding.
int BytesForPadding(int padding)
{
    // Groups of 1 to 5 bytes fill 2, 4, 5, 7 or 8 characters, so paddings of 2, 5, 7 and 8 cannot
    // occur.
    switch (padding)
    {
    case 0:
        return 5;
    case 1:
        return 4;
    case 3:
        return 3;
    case 4:
        return 2;
    case 6:
        return 1;
    default:
        return -1;
    }
}

} // namespace

char* EncodeBase32(const void* bytes, unsigned count)
{
    if (!bytes)
        count = 0;
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    const size_t groups = (size_t(count) + 4) / 5;
    char* text = new char[groups * 8 + 1];
    char* out = text;
    for (unsigned i = 0; i < count; i += 5)
    {
        const unsigned left = count - i < 5 ? count - i : 5;
        unsigned long long group = 0;
        for (unsigned k = 0; k < 5; ++k)
            group = (group << 8) | (k < left ? in[i + k] : 0);
        // Characters that carry bits of the group's bytes: ceil(8 * bytes / 5).
        const unsigned used = (left * 8 + 4) / 5;
        // The shift runs from 35 down to 0. A single byte 0x66 has used = 2: quintets 12 and 24
        // give "MY", then six "=".
        for (unsigned k = 0; k < 8; ++k)
            *out++ = k < used ? s_Alphabet[(group >> (35 - 5 * k)) & 31] : '=';
    }
    *out = '\0';
    return text;
}

unsigned GetEncodedBase32Size(unsigned count)
{
    return (count + 4) / 5 * 8;
}

unsigned GetDecodedBase32Size(const char* text, unsigned length)
{
    if (!text || length == 0 || length % 8 != 0)
        return 0;
    return length / 8 * 5;
}

unsigned DecodeBase32(void* buffer, const char* text, unsigned length)
{
    if (!buffer || GetDecodedBase32Size(text, length) == 0)
        return 0;
    // Check the whole text first: padding may end only the last group.
    for (unsigned g = 0; g < length; g += 8)
    {
        int padding = 0;
        // Eight "=" stop the count at 8, which BytesForPadding refuses.
        while (padding < 8 && text[g + 7 - padding] == '=')
            ++padding;
        if (BytesForPadding(padding) < 0 || (padding > 0 && g + 8 != length))
            return 0;
        // A "=" in front of the trailing run fails here, because QuintetOf gives -1 for it.
        for (int k = 0; k < 8 - padding; ++k)
            if (QuintetOf(text[g + k]) < 0)
                return 0;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    unsigned size = 0;
    for (unsigned g = 0; g < length; g += 8)
    {
        int padding = 0;
        while (padding < 8 && text[g + 7 - padding] == '=')
            ++padding;
        unsigned long long group = 0;
        for (int k = 0; k < 8; ++k)
            group = (group << 5) | unsigned(k < 8 - padding ? QuintetOf(text[g + k]) : 0);
        const int bytes = BytesForPadding(padding);
        // Bits below the last whole byte are dropped: "MY======" carries 10 bits and yields the
        // one byte 0x66.
        for (int k = 0; k < bytes; ++k)
            out[size++] = static_cast<unsigned char>(group >> (32 - 8 * k));
    }
    return size;
}

} // namespace Serialization
} // namespace Zolva
