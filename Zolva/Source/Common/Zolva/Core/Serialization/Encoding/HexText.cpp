/*
 * Converts byte blocks to hexadecimal text and back, with HexDigitValue both vetting and
 * converting the characters on the way in, and GetDecodedHexSize doubling as DecodeHex's argument
 * check.
 */
#include "Zolva/Core/Serialization/Encoding/HexText.h"

#include <cstddef>

namespace Zolva {
namespace Serialization {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

char* EncodeHex(const void* bytes, unsigned count)
{
    static const char digits[] = "0123456789ABCDEF";
    if (!bytes)
        count = 0;
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    char* text = new char[size_t(count) * 2 + 1];
    for (unsigned i = 0; i < count; ++i)
    {
        // The high half of the byte comes first: 0x3F gives '3', then 'F'.
        text[2 * size_t(i)] = digits[in[i] >> 4];
        text[2 * size_t(i) + 1] = digits[in[i] & 15];
    }
    text[size_t(count) * 2] = '\0';
    return text;
}

unsigned GetEncodedHexSize(unsigned count)
{
    return count * 2;
}

unsigned GetDecodedHexSize(const char* text, unsigned length)
{
    if (!text || length == 0 || length % 2 != 0)
        return 0;
    return length / 2;
}

unsigned DecodeHex(void* buffer, const char* text, unsigned length)
{
    if (!buffer || GetDecodedHexSize(text, length) == 0)
        return 0;
    // Checks the whole text before the first store, so a bad digit near the end leaves the buffer
    // untouched, and the loop below cannot meet a -1.
    for (unsigned i = 0; i < length; ++i)
        if (HexDigitValue(text[i]) < 0)
            return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    for (unsigned i = 0; i < length; i += 2)
        out[i / 2] = static_cast<unsigned char>((HexDigitValue(text[i]) << 4) | HexDigitValue(text[i + 1]));
    return length / 2;
}

} // namespace Serialization
} // namespace Zolva
