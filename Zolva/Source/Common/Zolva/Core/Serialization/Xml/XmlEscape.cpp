/*
 * Escapes and decodes XML text in one pass each, collecting the result in a std::string and
 * copying it into a new[] array for the caller. The two directions are not exact inverses, because
 * escaping passes hexadecimal references through: "&#x41;" stays as it is and later decodes to
 * "A". Named entities get no such treatment, so escaping "&amp;" again gives "&amp;amp;".
 */
#include "Zolva/Core/Serialization/Xml/XmlEscape.h"

#include "Zolva/Core/Serialization/Encoding/HexText.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Zolva {
namespace Serialization {

namespace {

char* Duplicate(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    // Copying by size, terminator included, keeps whatever follows a zero byte that a reference
    // such as "&#0;" decoded to.
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Length of a hexadecimal reference ("&#x", at least one digit, ";") at `p`, or 0.
size_t HexReferenceLength(const char* p)
{
    if (std::strncmp(p, "&#x", 3) != 0)
        return 0;
    size_t i = 3;
    while (HexDigitValue(p[i]) >= 0)
        ++i;
    // The index starts at 3, past the prefix, so i > 3 means at least one digit: "&#x9;" gives 5,
    // "&#x;" gives 0.
    return i > 3 && p[i] == ';' ? i + 1 : 0;
}

struct NamedEntity
{
    const char* m_Text;
    char m_Char;
};

const NamedEntity s_Entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

} // namespace

char* EscapeXmlText(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p;)
    {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative where char is signed and
        // pass the test for control characters.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (const size_t reference = HexReferenceLength(p))
        {
            out.append(p, reference);
            p += reference;
            continue;
        }
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (c < 32)
            {
                // Eight bytes are enough: c is below 32, so the reference takes six characters,
                // such as "&#x0A;", and a terminator.
                char reference[8];
                std::snprintf(reference, sizeof(reference), "&#x%02X;", c);
                out += reference;
            }
            else
                out += static_cast<char>(c);
        }
        ++p;
    }
    return Duplicate(out);
}

char* DecodeXmlEntities(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p;)
    {
        if (*p != '&')
        {
            out += *p++;
            continue;
        }
        bool named = false;
        for (const NamedEntity& entity : s_Entities)
        {
            const size_t length = std::strlen(entity.m_Text);
            if (std::strncmp(p, entity.m_Text, length) == 0)
            {
                out += entity.m_Char;
                p += length;
                named = true;
                break;
            }
        }
        if (named)
            continue;
        if (p[1] != '#')
        {
            out += *p++;
            continue;
        }
        // A numeric reference: decimal, or hexadecimal after "x".
        const bool hex = p[2] == 'x';
        const char* digit = p + (hex ? 3 : 2);
        unsigned value = 0;
        bool any = false;
        for (; *digit && *digit != ';'; ++digit)
        {
            const int d = hex ? HexDigitValue(*digit) : (*digit >= '0' && *digit <= '9' ? *digit - '0' : -1);
            if (d < 0)
                return Duplicate(out);
            // Reducing at every digit keeps the value below 256, so a long reference cannot
            // overflow: "&#x141;" goes 1, 20, 321 % 256 = 65, which is "A".
            value = (value * (hex ? 16 : 10) + unsigned(d)) % 256;
            any = true;
        }
        if (*digit != ';' || !any)
            return Duplicate(out);
        out += static_cast<char>(value);
        p = digit + 1;
    }
    return Duplicate(out);
}

} // namespace Serialization
} // namespace Zolva
