#pragma once

#include "CoreFoundation/CFBase.h"

struct CFStandInArray;
typedef const struct CFStandInArray* CFArrayRef;

// Only the CoreFoundation-object callbacks exist: values are retained while in the array. Without callbacks (null)
// the values are plain pointers, neither retained nor released.
struct CFArrayCallBacks
{
    CFIndex version;
};

#ifdef __cplusplus
extern "C" {
#endif

extern const CFArrayCallBacks kCFTypeArrayCallBacks;

// A new immutable array of `count` values (each retained with the callbacks above; kept as they are without
// callbacks); null values with callbacks, or other callbacks, are not implemented (message, null).
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count,
                         const CFArrayCallBacks* callBacks);
// 0 for null.
CFIndex CFArrayGetCount(CFArrayRef array);
// The value at the index (no reference passes); an index outside the array prints a message and answers null.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

CFTypeID CFArrayGetTypeID(void);

#ifdef __cplusplus
}
#endif
