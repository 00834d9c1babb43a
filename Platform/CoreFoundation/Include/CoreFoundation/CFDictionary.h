#pragma once

#include "CoreFoundation/CFBase.h"

struct CFStandInDictionary;
typedef const struct CFStandInDictionary* CFDictionaryRef;

// Only the CoreFoundation-object callbacks exist: keys and values are retained, keys are compared with CFEqual.
struct CFDictionaryKeyCallBacks
{
    CFIndex version;
};
struct CFDictionaryValueCallBacks
{
    CFIndex version;
};

#ifdef __cplusplus
extern "C" {
#endif

extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

// A new immutable dictionary of `count` pairs; other callbacks than the two above are not implemented
// (message, null).
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values, CFIndex count,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);
// The value of the key (no reference passes), or null.
const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);

// Fills the arrays (each may be null) with the keys and values, in the order of creation; no reference passes.
void CFDictionaryGetKeysAndValues(CFDictionaryRef dictionary, const void** keys, const void** values);
CFTypeID CFDictionaryGetTypeID(void);

#ifdef __cplusplus
}
#endif
