/*
 * Converts byte blocks to Base64 text and back, matching 3 bytes with 4 characters at a time. Both
 * DecodeBase64 overloads measure the text and have IsValidBase64 accept it before DecodeValid
 * writes any byte. One overload allocates the result by GetDecodedBase64Size, the other fills the
 * caller's buffer.
 */
#include "Zolva/Core/Serialization/Encoding/Base64.h"

#include <cstring>

namespace Zolva {
namespace Serialization {

namespace {

const char s_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a character, or -1 outside the alphabet.
int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Decodes a text already known to be well-formed.
unsigned DecodeValid(unsigned char* out, const char* text, unsigned length)
{
    // Characters are not checked here: a -1 from SextetOf would turn into all one bits and spoil
    // the group.
    unsigned size = 0;
    for (unsigned i = 0; i < length; i += 4)
    {
        const int a = SextetOf(text[i]);
        const int b = SextetOf(text[i + 1]);
        // Padding counts as zero bits to keep the 24-bit layout, and the tests below skip its
        // bytes. "TQ==" gives 19 and 16, the group 0x4D0000 and the single byte 0x4D.
        const int c = text[i + 2] == '=' ? 0 : SextetOf(text[i + 2]);
        const int d = text[i + 3] == '=' ? 0 : SextetOf(text[i + 3]);
        const unsigned group = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
        out[size++] = static_cast<unsigned char>(group >> 16);
        if (text[i + 2] != '=')
            out[size++] = static_cast<unsigned char>(group >> 8);
        if (text[i + 3] != '=')
            out[size++] = static_cast<unsigned char>(group);
    }
    return size;
}

} // namespace

char* EncodeBase64(const void* bytes, unsigned count)
{
    if (!bytes)
        count = 0;
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    const size_t groups = (size_t(count) + 2) / 3;
    char* text = new char[groups * 4 + 1];
    char* out = text;
    for (unsigned i = 0; i < count; i += 3)
    {
        // Counts the bytes up to the end of the block, so it is below 3 only in a short last
        // group, where the tests below prevent reading past the block.
        const unsigned left = count - i;
        unsigned group = unsigned(in[i]) << 16;
        if (left > 1)
            group |= unsigned(in[i + 1]) << 8;
        if (left > 2)
            group |= in[i + 2];
        *out++ = s_Alphabet[(group >> 18) & 63];
        *out++ = s_Alphabet[(group >> 12) & 63];
        *out++ = left > 1 ? s_Alphabet[(group >> 6) & 63] : '=';
        *out++ = left > 2 ? s_Alphabet[group & 63] : '=';
    }
    *out = '\0';
    return text;
}

bool IsValidBase64(const char* text, unsigned length)
{
    // Tested before the pointer, so a null text of length 0 also counts as well-formed.
    if (length == 0)
        return true;
    if (!text || length % 4 != 0)
        return false;
    for (unsigned i = 0; i < length; ++i)
    {
        if (SextetOf(text[i]) >= 0)
            continue;
        // The length is at least 4 here, so length - 2 below cannot wrap.
        if (text[i] != '=')
            return false;
        // "=" may only end the text: "xx==" or "xxx=".
        if (i < length - 2 || (i == length - 2 && text[length - 1] != '='))
            return false;
    }
    return true;
}

unsigned GetDecodedBase64Size(const char* text, unsigned length)
{
    if (!text || length == 0 || length % 4 != 0)
        return 0;
    unsigned size = length / 4 * 3;
    // Eight characters ending in "==" give 6 - 2 = 4 bytes.
    if (text[length - 1] == '=')
        size -= text[length - 2] == '=' ? 2 : 1;
    return size;
}

unsigned char* DecodeBase64(const char* text, unsigned& size)
{
    // Set first, so that each early return reports 0.
    size = 0;
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    // The length is compared before the cast, which would otherwise cut a longer one to its low 32
    // bits.
    if (length > 0xFFFFFFFFu || !IsValidBase64(text, static_cast<unsigned>(length)))
        return nullptr;
    const unsigned decoded = GetDecodedBase64Size(text, static_cast<unsigned>(length));
    // For the empty text this is a zero-length array with a non-null pointer, which tells it apart
    // from malformed input; the caller still has to delete it.
    unsigned char* bytes = new unsigned char[decoded];
    size = DecodeValid(bytes, text, static_cast<unsigned>(length));
    return bytes;
}

unsigned DecodeBase64(void* buffer, const char* text)
{
    if (!text || !buffer)
        return 0;
    const size_t length = std::strlen(text);
    if (length > 0xFFFFFFFFu || !IsValidBase64(text, static_cast<unsigned>(length)))
        return 0;
    // The buffer's size is not known here. A result of 0 can also mean an empty text, which
    // IsValidBase64 can tell from a malformed one.
    return DecodeValid(static_cast<unsigned char*>(buffer), text, static_cast<unsigned>(length));
}

} // namespace Serialization
} // namespace Zolva
