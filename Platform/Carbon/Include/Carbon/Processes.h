#pragma once

// Processes of the Carbon stand-in: the serial number of the current process and its information dictionary.

#include "Carbon/HIShape.h"

#include <CoreFoundation/CFDictionary.h>

#include <stdint.h>

typedef uint32_t UInt32;
typedef int16_t OSErr;

struct ProcessSerialNumber
{
    UInt32 highLongOfPSN;
    UInt32 lowLongOfPSN;
};

enum
{
    kCurrentProcess = 2,
    procNotFound = -600
};

// Every kind of information (the only one the stand-in knows).
#define kProcessDictionaryIncludeAllInformationMask 0xFFFFFFFFu

#ifdef __cplusplus
extern "C" {
#endif

// The serial number that stands for the current process: {0, kCurrentProcess}. paramErr for null.
OSErr GetCurrentProcess(ProcessSerialNumber* psn);
// A new dictionary describing the process (the caller releases it), or null for another process. It holds
// "Flavor", a 32-bit number, while the stand-in has a flavour set (CarbonStandIn/Settings.h).
CFDictionaryRef ProcessInformationCopyDictionary(const ProcessSerialNumber* psn, UInt32 infoToReturn);

#ifdef __cplusplus
}
#endif
