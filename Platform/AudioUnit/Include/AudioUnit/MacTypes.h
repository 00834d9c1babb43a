#pragma once

// The plain types of the Audio Unit stand-in's interface, at this machine's native sizes.

#include <CoreFoundation/CFBase.h>

#include <stdint.h>

typedef int32_t OSStatus;
typedef int16_t OSErr;
typedef uint8_t UInt8;
typedef int16_t SInt16;
typedef uint16_t UInt16;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef int64_t SInt64;
typedef uint64_t UInt64;
typedef float Float32;
typedef double Float64;
// A four-character code, first character in the highest byte ('aufx').
typedef uint32_t OSType;

// The two basic results are shared with the other Mac stand-ins (same guard).
#ifndef ZOLVA_STANDIN_MAC_BASIC_RESULTS
#define ZOLVA_STANDIN_MAC_BASIC_RESULTS
enum
{
    noErr = 0,
    paramErr = -50
};
#endif

enum
{
    memFullErr = -108,
    invalidComponentID = -3000,
    badComponentInstance = (int32_t)0x80008001,
    badComponentSelector = (int32_t)0x80008002
};
