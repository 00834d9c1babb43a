/*
 * Converts the UTF-16 text of the XML reader to UTF-8 in two passes: the first measures the result
 * and notes whether it is pure ASCII, the second writes into a buffer of exactly that size. Both
 * passes decode through the same function, so the measured and written lengths agree.
 */
#include "Zolva/SkinEngine/Parser/XMLText.h"

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace AppEngine {

namespace {

const uint32_t kReplacementCharacter = 0xFFFD;

// The code point at `text` and the number of UTF-16 units it takes.
uint32_t DecodeUTF16(const XMLCh* text, int& units)
{
    const uint32_t first = text[0];
    units = 1;
    if (first >= 0xD800 && first <= 0xDBFF)
    {
        // Reading one unit ahead stays inside the text: after a high surrogate comes at least the
        // terminator, which is no low surrogate. Example: D83D DE00 gives 0x10000 + 0xF400 + 0x200
        // = 0x1F600.
        const uint32_t second = text[1];
        if (second >= 0xDC00 && second <= 0xDFFF)
        {
            units = 2;
            return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        }
        return kReplacementCharacter;
    }
    if (first >= 0xDC00 && first <= 0xDFFF)
        return kReplacementCharacter;
    return first;
}

// The limits must match those of EncodeUTF8, or the buffer gets the wrong size.
int UTF8Length(uint32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

char* EncodeUTF8(uint32_t codePoint, char* out)
{
    if (codePoint < 0x80)
    {
        *out++ = static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

} // namespace

void TranscodeToUTF8(const XMLCh* text, Zolva::Core::CCharString& out)
{
    if (!text || !*text)
    {
        out.Assign("", false);
        return;
    }
    // Plain ASCII, the common case of names and values, is copied in one pass.
    int length = 0;
    bool ascii = true;
    for (const XMLCh* p = text; *p;)
    {
        // Once cleared, the flag stays so; the units counted before were below 0x80 and take one
        // byte either way.
        if (*p >= 0x80)
            ascii = false;
        int units = 1;
        length += ascii ? 1 : UTF8Length(DecodeUTF16(p, units));
        p += units;
    }
    out.Resize(length + 1, false);
    char* write = out.GetData();
    if (ascii)
    {
        for (const XMLCh* p = text; *p; ++p)
            *write++ = static_cast<char>(*p);
    }
    else
    {
        for (const XMLCh* p = text; *p;)
        {
            int units = 1;
            write = EncodeUTF8(DecodeUTF16(p, units), write);
            p += units;
        }
    }
    *write = '\0';
}

} // namespace AppEngine
} // namespace Zolva
