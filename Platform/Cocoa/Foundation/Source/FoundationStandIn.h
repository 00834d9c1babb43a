#pragma once

// Shared helpers of the Foundation part of the Cocoa stand-in's implementation (not part of its interface); the
// AppKit part builds on them.

#include "CocoaStandIn/MessageSend.h"
#include "Foundation/NSGeometry.h"
#include "Foundation/NSObjCRuntime.h"

#include <functional>
#include <string>
#include <vector>

#include <cstddef>

namespace CocoaStandIn {

// Registers every Foundation class of the stand-in with the object runtime, once per process (thread-safe). Runs
// when the library is loaded; the entry points call it again in case they run first.
void RegisterFoundationClasses();

// Registration of each Foundation class, in dependency order; called by RegisterFoundationClasses only.
void RegisterNSObject();
void RegisterNSString();
void RegisterNSArray();
void RegisterNSAutoreleasePool();
void RegisterNSNotificationCenter();
void RegisterNSThread();
void RegisterNSNumber();

// Prints "Cocoa stand-in: <message>" and a new line on the standard error.
void Report(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The address of an instance variable, at an offset taken once from the registered class.
inline void* IvarAddress(id object, std::ptrdiff_t offset)
{
    return reinterpret_cast<char*>(object) + offset;
}
std::ptrdiff_t IvarOffset(Class cls, const char* name);

// The C++ state object an instance keeps in a pointer-sized instance variable at the offset.
template <class T>
T*& StateOf(id object, std::ptrdiff_t offset)
{
    return *static_cast<T**>(IvarAddress(object, offset));
}

// Adds an instance variable sized and aligned for T.
template <class T>
bool AddIvar(Class cls, const char* name, const char* type)
{
    unsigned char alignment = 0;
    while ((std::size_t(1) << alignment) < alignof(T))
        ++alignment;
    return class_addIvar(cls, name, sizeof(T), alignment, type);
}

// The root class's -dealloc: frees the object's memory. Subclasses free their own state first, then call it.
void DeallocObject(id self);

// A new string holding a copy of the UTF-8 text; retain count 1 (the caller releases it). Null for invalid
// UTF-8.
id NewString(const char* utf8);
// True when both are strings of the same UTF-8 text (or both nil).
bool StringsEqual(id a, id b);

// A new array retaining the given objects; retain count 1.
id NewArray(const id* objects, NSUInteger count);

// A new NSNumber of the integer; retain count 1.
id NewNumber(NSInteger value);

// The work of -autorelease: adds the object to the calling thread's top pool.
void AddToAutoreleasePool(id object);

} // namespace CocoaStandIn
