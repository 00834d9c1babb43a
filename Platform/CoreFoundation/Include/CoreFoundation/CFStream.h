#pragma once

// Memory streams: a read stream over bytes the caller keeps, and a write stream that collects what is written into
// a growing block, handed out as data (kCFStreamPropertyDataWritten). Streams are objects (CFRelease); they must be
// opened before use. Not synchronised.

#include "CoreFoundation/CFData.h"
#include "CoreFoundation/CFString.h"

struct CFStandInStream;
typedef struct CFStandInStream* CFReadStreamRef;
typedef struct CFStandInStream* CFWriteStreamRef;

#ifdef __cplusplus
extern "C" {
#endif

// The key of the bytes a memory write stream has collected.
extern const CFStringRef kCFStreamPropertyDataWritten;

// A read stream over `length` bytes that stay the caller's (they must outlive the stream); the deallocator must be
// null (kCFAllocatorNull). Null for a negative length.
CFReadStreamRef CFReadStreamCreateWithBytesNoCopy(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length,
                                                  CFAllocatorRef bytesDeallocator);
Boolean CFReadStreamOpen(CFReadStreamRef stream);
void CFReadStreamClose(CFReadStreamRef stream);
// Reads up to `length` bytes; the number read, 0 at the end, -1 when the stream is not open.
CFIndex CFReadStreamRead(CFReadStreamRef stream, UInt8* buffer, CFIndex length);

// A write stream into a block of its own; both allocators must be the default.
CFWriteStreamRef CFWriteStreamCreateWithAllocatedBuffers(CFAllocatorRef allocator, CFAllocatorRef bufferAllocator);
Boolean CFWriteStreamOpen(CFWriteStreamRef stream);
void CFWriteStreamClose(CFWriteStreamRef stream);
// Appends the bytes; the number written, -1 when the stream is not open.
CFIndex CFWriteStreamWrite(CFWriteStreamRef stream, const UInt8* buffer, CFIndex length);
// kCFStreamPropertyDataWritten: a new data object with the bytes written so far; null for any other key.
CFTypeRef CFWriteStreamCopyProperty(CFWriteStreamRef stream, CFStringRef propertyName);

#ifdef __cplusplus
}
#endif
