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

// A new file URL for a path given as bytes (UTF-8, `length` of them, no terminating zero needed); like
// CFURLCreateWithFileSystemPath otherwise. Null for no bytes or bytes that are not UTF-8.
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const UInt8* buffer, CFIndex length,
                                                 Boolean isDirectory);
// A new string of the URL's path as a URL writes it: bytes outside letters, digits and "-._~/!$&'()*+,;=:@" are
// percent-escaped (%XX); a folder URL ends in '/'.
CFStringRef CFURLCopyPath(CFURLRef url);
// A new string with the percent escapes replaced by the bytes they stand for, except escapes of characters in
// `charactersToLeaveEscaped`; null leaves every escape, "" replaces all. Null when an escape is malformed or the
// result is not UTF-8.
CFStringRef CFURLCreateStringByReplacingPercentEscapes(CFAllocatorRef allocator, CFStringRef originalString,
                                                       CFStringRef charactersToLeaveEscaped);

#ifdef __cplusplus
}
#endif
