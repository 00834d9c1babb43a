#pragma once

#include "CoreFoundation/CFString.h"

struct CFStandInURL;
typedef const struct CFStandInURL* CFURLRef;

typedef CFIndex CFURLPathStyle;
enum
{
    kCFURLPOSIXPathStyle = 0
};

#ifdef __cplusplus
extern "C" {
#endif

// A new file URL for a POSIX path; a relative path is taken relative to the current folder at the time of the
// call. Null for an empty path; other path styles are not implemented (message, null).
CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef allocator, CFStringRef path, CFURLPathStyle style,
                                       Boolean isDirectory);
// Copies the URL's absolute POSIX path with its terminating zero into the buffer; false when it does not fit.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex bufferSize);

#ifdef __cplusplus
}
#endif
