#pragma once

#include "CoreFoundation/CFBase.h"

struct CFStandInNumber;
typedef const struct CFStandInNumber* CFNumberRef;
struct CFStandInBoolean;
typedef const struct CFStandInBoolean* CFBooleanRef;

typedef CFIndex CFNumberType;
enum
{
    kCFNumberSInt32Type = 3,
    kCFNumberSInt64Type = 4,
    kCFNumberFloat32Type = 5,
    kCFNumberFloat64Type = 6,
    kCFNumberIntType = 9,
    kCFNumberDoubleType = 13
};

#ifdef __cplusplus
extern "C" {
#endif

// The two boolean objects; they live for the whole process.
extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
Boolean CFBooleanGetValue(CFBooleanRef boolean);

// A new number holding the value the pointer points at, read as the given type; other types are not
// implemented (message, null).
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type, const void* value);
// Writes the number as the given type; false when the value does not fit exactly or the type is not
// implemented.
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value);

CFTypeID CFNumberGetTypeID(void);
CFTypeID CFBooleanGetTypeID(void);

#ifdef __cplusplus
}
#endif
