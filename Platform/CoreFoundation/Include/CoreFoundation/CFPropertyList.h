#pragma once

// Property lists: trees of strings, numbers, booleans, data, arrays and dictionaries (with string keys), read from
// and written to streams in the binary format (version 1.0) or the XML format. Reading accepts either format.

#include "CoreFoundation/CFStream.h"

typedef CFTypeRef CFPropertyListRef;

typedef CFIndex CFPropertyListFormat;
enum
{
    kCFPropertyListOpenStepFormat = 1,
    kCFPropertyListXMLFormat_v1_0 = 100,
    kCFPropertyListBinaryFormat_v1_0 = 200
};

typedef CFIndex CFPropertyListMutabilityOptions;
enum
{
    kCFPropertyListImmutable = 0
};

#ifdef __cplusplus
extern "C" {
#endif

// Reads `streamLength` bytes (0: to the end) from the open stream and makes the property list they hold; only
// immutable lists are implemented. Null, with a new message string in `errorString` when given, when the bytes are
// not a property list of one of the two formats. `format` (when given) receives the format read.
CFPropertyListRef CFPropertyListCreateFromStream(CFAllocatorRef allocator, CFReadStreamRef stream,
                                                 CFIndex streamLength, CFOptionFlags mutabilityOption,
                                                 CFPropertyListFormat* format, CFStringRef* errorString);
// Writes the list to the open stream in the binary or XML format; the number of bytes written, 0 (with a new
// message string in `errorString` when given) when the list holds an object that is not a property list object
// or the format is not implemented.
CFIndex CFPropertyListWriteToStream(CFPropertyListRef propertyList, CFWriteStreamRef stream,
                                    CFPropertyListFormat format, CFStringRef* errorString);

#ifdef __cplusplus
}
#endif
