#pragma once

#include "CoreFoundation/CFDictionary.h"
#include "CoreFoundation/CFString.h"

struct CFStandInAttributedString;
typedef const struct CFStandInAttributedString* CFAttributedStringRef;

typedef struct
{
    CFIndex location;
    CFIndex length;
} CFRange;

#ifdef __cplusplus
extern "C" {
#endif

// A new attributed string whose attributes cover the whole text; string and attributes are retained. Null
// string or attributes: message, null.
CFAttributedStringRef CFAttributedStringCreate(CFAllocatorRef allocator, CFStringRef string,
                                               CFDictionaryRef attributes);
// The text (no reference passes).
CFStringRef CFAttributedStringGetString(CFAttributedStringRef string);
// The attributes at a position (the same for every position, also position 0 of an empty text); the effective
// range, when asked, is the whole text.
CFDictionaryRef CFAttributedStringGetAttributes(CFAttributedStringRef string, CFIndex location,
                                                CFRange* effectiveRange);

#ifdef __cplusplus
}
#endif
