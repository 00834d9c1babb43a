/*
 * Builds NSData on a private heap copy of the caller's bytes, kept with its length in two instance
 * variables. The class method and the plain -init both go through -initWithBytes:length:, the one
 * place where the block is made. The accessors read the variables directly, and -dealloc frees the
 * block. A load-time object registers the class, which fills in the offsets that all of this
 * relies on.
 */
#include "FoundationStandIn.h"

#include <cstring>
#include <mutex>

namespace CocoaStandIn {

namespace {

Class s_Class = Nil;
std::ptrdiff_t s_BytesOffset = 0;
std::ptrdiff_t s_LengthOffset = 0;

unsigned char** Bytes(id self)
{
    return static_cast<unsigned char**>(IvarAddress(self, s_BytesOffset));
}

NSUInteger* Length(id self)
{
    return static_cast<NSUInteger*>(IvarAddress(self, s_LengthOffset));
}

id InitWithBytesLength(id self, SEL, const void* bytes, NSUInteger length)
{
    if (length > 0 && !bytes)
    {
        Report("-[NSData initWithBytes:length:] with %lu bytes but no pointer", length);
        // Uses up the reference from +alloc, so the caller that gets nil has nothing left to
        // release.
        ObjCSend<void>(self, "release");
        return nil;
    }
    // Stays null for a length of 0, even when a pointer was given, so -bytes then answers null.
    unsigned char* copy = nullptr;
    if (length > 0)
    {
        copy = new unsigned char[length];
        std::memcpy(copy, bytes, length);
    }
    *Bytes(self) = copy;
    *Length(self) = length;
    return self;
}

id Init(id self, SEL selector)
{
    return InitWithBytesLength(self, selector, nullptr, 0);
}

id DataWithBytesLength(id, SEL, const void* bytes, NSUInteger length)
{
    const id data = ObjCSend<id, const void*, NSUInteger>(ObjCSend(s_Class, "alloc"), "initWithBytes:length:",
                                                           bytes, length);
    // The initializer can refuse its arguments, so the result is tested before it is handed to the
    // pool.
    return data ? ObjCSend(data, "autorelease") : nil;
}

const void* BytesMethod(id self, SEL)
{
    // This is the object's own block, not a copy: the pointer dies with the object.
    return *Bytes(self);
}

NSUInteger LengthMethod(id self, SEL)
{
    return *Length(self);
}

void Dealloc(id self, SEL)
{
    // Frees the object's own state first, since DeallocObject frees the memory that holds the
    // pointer.
    delete[] *Bytes(self);
    *Bytes(self) = nullptr;
    DeallocObject(self);
}

void RegisterNSData()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSData", 0);
    if (!cls)
    {
        Report("the class NSData could not be created");
        return;
    }
    // Must come before objc_registerClassPair, after which the instance layout is fixed; the
    // offsets are read once that is done.
    AddIvar<unsigned char*>(cls, "_bytes", "*");
    AddIvar<NSUInteger>(cls, "_length", "Q");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("dataWithBytes:length:"), ObjCMethod(DataWithBytesLength), "@@:^vQ");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("initWithBytes:length:"), ObjCMethod(InitWithBytesLength), "@@:^vQ");
    class_addMethod(cls, sel_registerName("bytes"), ObjCMethod(BytesMethod), "^v@:");
    class_addMethod(cls, sel_registerName("length"), ObjCMethod(LengthMethod), "Q@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_BytesOffset = IvarOffset(cls, "_bytes");
    s_LengthOffset = IvarOffset(cls, "_length");
}

// Registered when the library is loaded, after the classes it derives from.
struct LoadTimeRegistration
{
    LoadTimeRegistration()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            // Needs NSObject in place, and the load order of source files is not fixed, so the
            // common classes are registered first.
            RegisterFoundationClasses();
            RegisterNSData();
        });
    }
} s_LoadTimeRegistration;

} // namespace

} // namespace CocoaStandIn
