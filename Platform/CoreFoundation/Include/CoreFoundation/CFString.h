#pragma once

#include "CoreFoundation/CFBase.h"

struct CFStandInString;
typedef const struct CFStandInString* CFStringRef;

typedef uint32_t CFStringEncoding;
// One UTF-16 code unit.
typedef uint16_t UniChar;
enum
{
    kCFStringEncodingASCII = 1,
    kCFStringEncodingUTF8 = 2
};

#ifdef __cplusplus
extern "C" {
#endif

// A new string from a zero-terminated text in UTF-8 or ASCII; null when the bytes are not valid in that
// encoding. A null text or another encoding is not implemented (message, null).
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text, CFStringEncoding encoding);
// Copies the text with its terminating zero into the buffer; false when it does not fit or cannot be
// represented in the encoding.
Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);
// The number of UTF-16 units of the text (0 for null).
CFIndex CFStringGetLength(CFStringRef string);
// The UTF-16 unit at the index (a character past the basic plane gives its two surrogates); 0 for null or an index
// outside the text.
UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index);
// The most bytes a text of the length (in UTF-16 units) takes in the encoding, without the terminating zero;
// -1 for a negative length, one too large or another encoding.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// The text itself when it can be handed out in the encoding without conversion, else null.
const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);

CFTypeID CFStringGetTypeID(void);

#ifdef __cplusplus
}
#endif
