#pragma once

// Base types of the CoreFoundation stand-in. Objects are reference-counted: a function whose name contains
// Create or Copy hands its caller one reference, given back with CFRelease; Get functions hand out none.
// Retain and release may be called from any thread.

#include <stdint.h>

typedef unsigned char Boolean;
typedef uint8_t UInt8;
typedef long CFIndex;
typedef const void* CFTypeRef;
// The kind of an object (CFGetTypeID), compared with the kind's own Get...TypeID.
typedef unsigned long CFTypeID;
typedef unsigned long CFOptionFlags;

struct CFStandInAllocator;
typedef const struct CFStandInAllocator* CFAllocatorRef;

#ifdef __cplusplus
extern "C" {
#endif

// The only allocator: null. Any other allocator is not implemented (the call fails with a message).
extern const CFAllocatorRef kCFAllocatorDefault;
// The allocator that frees nothing: only as the deallocator of bytes a caller keeps.
extern const CFAllocatorRef kCFAllocatorNull;

// Adds one reference and returns the object. Null prints a message and returns null.
CFTypeRef CFRetain(CFTypeRef object);
// Gives up one reference; the last one frees the object. Null prints a message and does nothing.
void CFRelease(CFTypeRef object);
// The current number of references (0 for null).
CFIndex CFGetRetainCount(CFTypeRef object);
// True when both are the same object or equal values (strings by their text, numbers by their value); false
// when either is null.
Boolean CFEqual(CFTypeRef a, CFTypeRef b);
// The object's kind; 0 for null.
CFTypeID CFGetTypeID(CFTypeRef object);

#ifdef __cplusplus
}
#endif
