/*
 * Converts text between the UTF-16 of VST 3 and UTF-8. Neither direction reports an error: null
 * gives an empty string, while unpaired surrogates and byte sequences that are cut short become
 * U+FFFD and the conversion goes on.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3Text.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

void AppendVST3CodePoint(std::string& out, char32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        // Two bytes carry 5 and 6 bits: U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string VST3TextToUTF8(const ::VST3::char16* text, int maxCount)
{
    std::string out;
    if (!text)
        return out;
    // Stops at the terminator or at maxCount, whichever comes first, so a full buffer needs no
    // terminator.
    for (int i = 0; i < maxCount && text[i] != 0; ++i)
    {
        char32_t unit = text[i];
        // The i + 1 test keeps a high surrogate in the last place from causing a read beyond
        // maxCount.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < maxCount && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        {
            // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendVST3CodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            AppendVST3CodePoint(out, 0xFFFD);
        else
            AppendVST3CodePoint(out, unit);
    }
    return out;
}

std::u16string VST3TextFromUTF8(const char* text)
{
    std::u16string out;
    if (!text)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        // Stays U+FFFD for a byte that cannot start a sequence, such as a stray 0x80; that byte
        // alone is skipped.
        char32_t code = 0xFFFD;
        int extra = 0;
        if (*p < 0x80)
            code = *p;
        else if ((*p & 0xE0) == 0xC0)
            code = *p & 0x1F, extra = 1;
        else if ((*p & 0xF0) == 0xE0)
            code = *p & 0x0F, extra = 2;
        else if ((*p & 0xF8) == 0xF0)
            code = *p & 0x07, extra = 3;
        ++p;
        bool valid = true;
        for (int k = 0; k < extra; ++k)
        {
            // The terminating 0 fails this test too, so a cut-off sequence never reads past the
            // end. The failing byte is not consumed and is decoded next as a start of its own.
            if ((*p & 0xC0) != 0x80)
            {
                valid = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
            ++p;
        }
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code >= 0x10000)
        {
            // For 0x1F600 this leaves 0xF600, whose upper bits 0x3D give 0xD83D and whose low ten
            // bits 0x200 give 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        else
            out += static_cast<char16_t>(code);
    }
    return out;
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
