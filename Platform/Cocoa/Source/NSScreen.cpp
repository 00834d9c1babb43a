/*
 * Builds an NSScreen class with one shared screen at origin 0, 0, whose size is 1440 by 900 unless
 * CocoaStandInSetMainScreenSize changes it. Both frame and visibleFrame use the same function, so
 * nothing is set aside for a menu bar or Dock.
 */
#include "AppKit/NSScreen.h"
#include "CocoaStandIn/Windows.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

id s_Screen = nil;
NSSize s_Size = {1440, 900};

id Screens(id, SEL)
{
    return ObjCSend(NewArray(&s_Screen, 1), "autorelease");
}

id MainScreen(id, SEL)
{
    return s_Screen;
}

NSRect Frame(id, SEL)
{
    return NSMakeRect(0, 0, s_Size.width, s_Size.height);
}

} // namespace

void RegisterNSScreen()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSScreen", 0);
    if (!cls)
    {
        Report("the class NSScreen could not be created");
        return;
    }
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("screens"), ObjCMethod(Screens), "@@:");
    class_addMethod(meta, sel_registerName("mainScreen"), ObjCMethod(MainScreen), "@@:");
    class_addMethod(cls, sel_registerName("frame"), ObjCMethod(Frame), COCOA_STANDIN_RECT_ENCODING "@:");
    class_addMethod(cls, sel_registerName("visibleFrame"), ObjCMethod(Frame), COCOA_STANDIN_RECT_ENCODING "@:");
    objc_registerClassPair(cls);
    // An instance can only be made once the class is registered; until then mainScreen returns
    // nil.
    s_Screen = ObjCSend(ObjCSend(cls, "alloc"), "init");
}

} // namespace CocoaStandIn

// The frame is computed on each call, so the next one gives the new size; nobody is notified.
extern "C" void CocoaStandInSetMainScreenSize(int width, int height)
{
    CocoaStandIn::s_Size = NSMakeSize(width, height);
}
