/*
 * Makes string objects that hold their text as UTF-8 bytes and answers questions about them in
 * UTF-16 units. Text is checked once, when CFStringCreateWithCString builds the object, and m_Text
 * is constant afterwards. CFStringGetLength and CFStringGetCharacterAtIndex lean on that check and
 * decode without validating again. ASCII is handled as a restriction on the same bytes, so no
 * conversion takes place in either direction.
 */
#include "CoreFoundation/CFString.h"
#include "Objects.h"

#include <cstring>

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUTF8(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p)
    {
        const unsigned char c = *p++;
        if (c < 0x80)
            continue;
        int following;
        unsigned long minimum;
        unsigned long value;
        // C0 and C1 are left out because they could only start overlong two-byte forms. A lone
        // continuation byte (80 to BF) and F5 upwards fall through to the final refusal.
        if (c >= 0xC2 && c <= 0xDF)
        {
            following = 1;
            minimum = 0x80;
            value = c & 0x1F;
        }
        else if (c >= 0xE0 && c <= 0xEF)
        {
            following = 2;
            minimum = 0x800;
            value = c & 0x0F;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            following = 3;
            minimum = 0x10000;
            value = c & 0x07;
        }
        else
            return false;
        for (int i = 0; i < following; ++i, ++p)
        {
            // The terminating zero fails this test too, so a sequence cut short at the end of the
            // text is refused before anything past the terminator is read.
            if ((*p & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: E2 82 AC goes 0x02, 0x82, 0x20AC.
            value = (value << 6) | (*p & 0x3F);
        }
        // E0 80 AF decodes to 0x2F, below its minimum of 0x800, and is refused as overlong. ED A0
        // 80 gives 0xD800, a surrogate, and F4 90 80 80 gives 0x110000, past the last code point.
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

bool IsASCII(const char* text)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p >= 0x80)
            return false;
    return true;
}

} // namespace

// Null arguments and other encodings are reported, while ill-formed text gives a quiet null.
// Callers in CFURL.cpp and PropertyListNodes.cpp use that null as their UTF-8 check. The caller
// owns the returned reference.
extern "C" CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text,
                                                 CFStringEncoding encoding)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFStringCreateWithCString"))
        return nullptr;
    if (!text)
    {
        CFStandIn::Report("CFStringCreateWithCString with a null text");
        return nullptr;
    }
    if (encoding == kCFStringEncodingUTF8)
    {
        if (!IsValidUTF8(text))
            return nullptr;
    }
    else if (encoding == kCFStringEncodingASCII)
    {
        if (!IsASCII(text))
            return nullptr;
    }
    else
    {
        CFStandIn::Report("CFStringCreateWithCString: encoding %u is not implemented", encoding);
        return nullptr;
    }
    return new CFStandInString(text);
}

extern "C" Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                                      CFStringEncoding encoding)
{
    if (!string || !buffer || bufferSize <= 0)
        return false;
    if (encoding != kCFStringEncodingUTF8 && encoding != kCFStringEncodingASCII)
    {
        CFStandIn::Report("CFStringGetCString: encoding %u is not implemented", encoding);
        return false;
    }
    const std::string& text = string->m_Text;
    if (encoding == kCFStringEncodingASCII && !IsASCII(text.c_str()))
        return false;
    // The terminator needs room as well: "abc" fits a buffer of 4 but not one of 3. A refused call
    // leaves the buffer untouched, with no partial copy.
    if (static_cast<CFIndex>(text.size()) + 1 > bufferSize)
        return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

extern "C" CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    if (length < 0)
        return -1;
    switch (encoding)
    {
    case kCFStringEncodingASCII:
        return length;
    case kCFStringEncodingUTF8:
        // One UTF-16 unit takes at most three UTF-8 bytes, since a surrogate pair takes four for
        // its two units. The terminator is not included: a length of 10 gives 30, and a buffer for
        // CFStringGetCString needs 31.
        return length > CFIndex(0x7FFFFFFF) / 3 ? -1 : length * 3;
    default:
        return -1;
    }
}

extern "C" CFIndex CFStringGetLength(CFStringRef string)
{
    if (!string)
        return 0;
    CFIndex units = 0;
    // The unsigned type matters: with a signed char the comparison with 0xF0 below would not hold
    // for any byte.
    for (const unsigned char c : string->m_Text)
    {
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte
        units += c >= 0xF0 ? 2 : 1; // characters past the basic plane take a surrogate pair
    }
    return units;
}

// Decodes from the start on each call, so the cost grows with the index. The text holds no zero
// character, so 0 means that the index lies outside it.
extern "C" UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index)
{
    if (!string || index < 0)
        return 0;
    // The text is valid UTF-8 (checked when the string was made).
    CFIndex unit = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(string->m_Text.c_str());
    while (*p)
    {
        unsigned long value = *p;
        const int following = value < 0x80 ? 0 : value < 0xE0 ? 1 : value < 0xF0 ? 2 : 3;
        value &= following == 0 ? 0x7F : following == 1 ? 0x1F : following == 2 ? 0x0F : 0x07;
        ++p;
        for (int i = 0; i < following && *p; ++i, ++p)
            value = (value << 6) | (*p & 0x3F);
        if (value >= 0x10000)
        {
            // U+1F600 leaves 0xF600 here: its upper ten bits give 0xD83D and its lower ten 0xDE00.
            value -= 0x10000;
            if (unit == index)
                return static_cast<UniChar>(0xD800 + (value >> 10));
            if (unit + 1 == index)
                return static_cast<UniChar>(0xDC00 + (value & 0x3FF));
            unit += 2;
        }
        else if (unit++ == index)
            return static_cast<UniChar>(value);
    }
    return 0;
}

// The pointer leads into the string object itself, so it is valid only while the caller keeps a
// reference to that string.
extern "C" const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding)
{
    if (!string)
        return nullptr;
    if (encoding == kCFStringEncodingUTF8)
        return string->m_Text.c_str();
    if (encoding == kCFStringEncodingASCII && IsASCII(string->m_Text.c_str()))
        return string->m_Text.c_str();
    return nullptr;
}

extern "C" CFTypeID CFStringGetTypeID(void)
{
    return CFStandIn::TypeIDOf(CFStandInObject::kString);
}
