#pragma once

#include "CoreFoundation/CFBase.h"

struct CFStandInData;
typedef const struct CFStandInData* CFDataRef;

#ifdef __cplusplus
extern "C" {
#endif

// A new immutable block holding a copy of the bytes; null for a negative length or null bytes with a length.
CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
// 0 for null.
CFIndex CFDataGetLength(CFDataRef data);
// The bytes (valid while the block lives); null for null.
const UInt8* CFDataGetBytePtr(CFDataRef data);
CFTypeID CFDataGetTypeID(void);

#ifdef __cplusplus
}
#endif
