/*
 * Builds the class TestTrackedObject at run time on first use and counts the deallocations of its
 * instances. New makes an object and writes its chained flag into an instance variable, which
 * Dealloc reads to decide whether to autorelease another object.
 */
#include "TrackedObject.h"

#include <mutex>

namespace TrackedObject {

namespace {

int s_Deallocs = 0;
Class s_Class = Nil;
std::ptrdiff_t s_ChainedOffset = 0;

void Dealloc(id self, SEL selector)
{
    ++s_Deallocs;
    // The flag must be read before the root dealloc, which ends the object and so comes last.
    const bool chained = *reinterpret_cast<bool*>(reinterpret_cast<char*>(self) + s_ChainedOffset);
    // The new object is not chained itself, so the chain ends after one more.
    if (chained)
        ObjCSend(New(false), "autorelease");
    const IMP rootDealloc = class_getMethodImplementation(objc_getClass("NSObject"), selector);
    reinterpret_cast<void (*)(id, SEL)>(reinterpret_cast<void (*)()>(rootDealloc))(self, selector);
}

Class GetClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        s_Class = objc_allocateClassPair(objc_getClass("NSObject"), "TestTrackedObject", 0);
        class_addIvar(s_Class, "_chained", sizeof(bool), 0, "C");
        class_addMethod(s_Class, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
        objc_registerClassPair(s_Class);
        // The offset is asked for once the class is registered and its layout is fixed.
        s_ChainedOffset = ivar_getOffset(class_getInstanceVariable(s_Class, "_chained"));
    });
    return s_Class;
}

} // namespace

int DeallocCount()
{
    return s_Deallocs;
}

void Reset()
{
    s_Deallocs = 0;
}

id New(bool chained)
{
    // GetClass runs here, so the offset is set before the next line uses it.
    const id object = ObjCSend(ObjCSend(GetClass(), "alloc"), "init");
    *reinterpret_cast<bool*>(reinterpret_cast<char*>(object) + s_ChainedOffset) = chained;
    return object;
}

} // namespace TrackedObject
