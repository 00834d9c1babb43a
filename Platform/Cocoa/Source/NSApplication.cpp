#include "AppKit/NSApplication.h"
#include "CocoaStandIn/Settings.h"
#include "StandIn.h"

#include <atomic>

namespace {

std::atomic<bool> s_ApplicationLoaded(false);

} // namespace

extern "C" BOOL NSApplicationLoad(void)
{
    CocoaStandIn::RegisterClasses();
    s_ApplicationLoaded.store(true);
    return YES;
}

extern "C" BOOL CocoaStandInIsApplicationLoaded(void)
{
    return s_ApplicationLoaded.load() ? YES : NO;
}

extern "C" {
id NSApp = nil;
}

namespace CocoaStandIn {

namespace {

id SharedApplication(id, SEL)
{
    return NSApp;
}

id KeyWindowMethod(id, SEL)
{
    return KeyWindow();
}

} // namespace

void RegisterNSApplication()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSApplication", 0);
    if (!cls)
    {
        Report("the class NSApplication could not be created");
        return;
    }
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("sharedApplication"),
                    ObjCMethod(SharedApplication), "@@:");
    class_addMethod(cls, sel_registerName("keyWindow"), ObjCMethod(KeyWindowMethod), "@@:");
    objc_registerClassPair(cls);
    NSApp = ObjCSend(ObjCSend(cls, "alloc"), "init");
}

} // namespace CocoaStandIn
