/*
 * Ties one text to one attribute dictionary over its whole length, so there are no runs to split
 * or search. The object holds a reference to both from construction to destruction, and the
 * getters hand out those same pointers without a retain. Creation refuses null for either, so the
 * getters need to check only the object itself.
 */
#include "CoreFoundation/CFAttributedString.h"
#include "Objects.h"

struct CFStandInAttributedString : CFStandInObject
{
    CFStandInAttributedString(CFStringRef string, CFDictionaryRef attributes)
        : CFStandInObject(kAttributedString), m_String(string), m_Attributes(attributes)
    {
        CFRetain(m_String);
        CFRetain(m_Attributes);
    }
    ~CFStandInAttributedString() override
    {
        CFRelease(m_Attributes);
        CFRelease(m_String);
    }

    const CFStringRef m_String;
    const CFDictionaryRef m_Attributes;
};

extern "C" CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef allocator, CFStringRef string,
                                                          CFDictionaryRef attributes)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFAttributedStringCreate"))
        return nullptr;
    if (!string || !attributes)
    {
        CFStandIn::Report("CFAttributedStringCreate with a null string or attributes");
        return nullptr;
    }
    return new CFStandInAttributedString(string, attributes);
}

extern "C" CFStringRef CFAttributedStringGetString(CFAttributedStringRef string)
{
    return string ? string->m_String : nullptr;
}

extern "C" CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef string, CFIndex location,
                                                           CFRange* effectiveRange)
{
    // Position 0 of an empty text answers the attributes too, so that an empty line keeps its font.
    if (!string || location < 0 || (location > 0 && location >= CFStringGetLength(string->m_String)))
        return nullptr;
    // For a text of 5 units, positions 0 to 4 give the range {0, 5}; position 5 has already
    // returned null, with the range left unwritten.
    if (effectiveRange)
        *effectiveRange = CFRange{0, CFStringGetLength(string->m_String)};
    return string->m_Attributes;
}
