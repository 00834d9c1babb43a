/*
 * Wraps a CoreFoundation bundle in an Objective-C object that owns one reference to it. The class
 * method creates the pair, the instance methods query the wrapped bundle, and -dealloc gives the
 * reference back. The class is registered by a load-time object of its own, apart from the common
 * list of Foundation classes.
 */
#include "FoundationStandIn.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundationStandIn/BundleAtPath.h>
#include <CoreFoundation/CFURL.h>

#include <mutex>

namespace CocoaStandIn {

namespace {

Class s_BundleClass = Nil;
std::ptrdiff_t s_BundleOffset = 0;

CFBundleRef& BundleOf(id self)
{
    return *static_cast<CFBundleRef*>(IvarAddress(self, s_BundleOffset));
}

// The UTF-8 text of a string object, or null.
const char* TextOf(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : nullptr;
}

id BundleWithPath(id, SEL, id path)
{
    const char* text = TextOf(path);
    if (!text || !*text)
        return nil;
    CFBundleRef bundle = CFStandInCreateBundleAtPath(text);
    if (!bundle)
        return nil;
    // The reference from the create call passes to the object, so it is not released here.
    const id object = ObjCSend(ObjCSend(s_BundleClass, "alloc"), "init");
    BundleOf(object) = bundle;
    return ObjCSend(object, "autorelease");
}

Class ClassNamed(id self, SEL, id name)
{
    const char* text = TextOf(name);
    // Loading comes before the lookup, since the bundle's classes reach the runtime only as its
    // executable loads.
    if (!text || !BundleOf(self) || !CFBundleLoadExecutable(BundleOf(self)))
        return Nil;
    // The search covers the whole runtime, so a class registered from elsewhere in the process is
    // found as well.
    return objc_getClass(text);
}

id BundlePath(id self, SEL)
{
    CFURLRef url = BundleOf(self) ? CFBundleCopyBundleURL(BundleOf(self)) : nullptr;
    // A path that does not fit this buffer with its terminating zero makes the conversion fail,
    // and the answer is nil.
    UInt8 path[4096];
    id result = nil;
    if (url && CFURLGetFileSystemRepresentation(url, true, path, sizeof(path)))
        result = ObjCSend(NewString(reinterpret_cast<const char*>(path)), "autorelease");
    // The URL came from a Copy function, so it is released here whether or not the conversion
    // worked.
    if (url)
        CFRelease(url);
    return result;
}

void Dealloc(id self, SEL)
{
    // CFRelease must not be given null, hence the test.
    if (BundleOf(self))
        CFRelease(BundleOf(self));
    BundleOf(self) = nullptr;
    DeallocObject(self);
}

void RegisterNSBundle()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSBundle", 0);
    if (!cls)
    {
        Report("the class NSBundle could not be created");
        return;
    }
    AddIvar<CFBundleRef>(cls, "_bundle", "^v");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("bundleWithPath:"), ObjCMethod(BundleWithPath), "@@:@");
    class_addMethod(cls, sel_registerName("classNamed:"), ObjCMethod(ClassNamed), "#@:@");
    class_addMethod(cls, sel_registerName("bundlePath"), ObjCMethod(BundlePath), "@@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_BundleClass = cls;
    s_BundleOffset = IvarOffset(cls, "_bundle");
}

// Registered when the library is loaded, after the classes it derives from.
struct BundleRegistration
{
    BundleRegistration()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            // Load-time objects of different source files run in no fixed order, so NSObject is
            // made sure of before it is looked up as the superclass.
            RegisterFoundationClasses();
            RegisterNSBundle();
        });
    }
} s_BundleRegistration;

} // namespace

} // namespace CocoaStandIn
