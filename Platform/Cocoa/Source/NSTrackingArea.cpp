/*
 * Builds NSTrackingArea, a record of a rectangle, options and an owner that is filled in by the
 * initializer and only read afterwards. IsTrackingArea lets other code check an object before
 * treating it as one.
 */
#include "AppKit/NSTrackingArea.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SArea
{
    NSRect m_Rect;
    NSTrackingAreaOptions m_Options;
    id m_Owner; // not retained
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

SArea*& Area(id self)
{
    return StateOf<SArea>(self, s_StateOffset);
}

// The last argument, the user info, is accepted but not kept. The owner is not retained, so it
// must stay alive for as long as the area is in use.
id InitWithRect(id self, SEL, NSRect rect, NSTrackingAreaOptions options, id owner, id)
{
    Area(self) = new SArea{rect, options, owner};
    return self;
}

NSRect Rect(id self, SEL)
{
    return Area(self)->m_Rect;
}

NSTrackingAreaOptions Options(id self, SEL)
{
    return Area(self)->m_Options;
}

id Owner(id self, SEL)
{
    return Area(self)->m_Owner;
}

// Only the record is freed; the owner was never retained and gets no release.
void Dealloc(id self, SEL)
{
    delete Area(self);
    DeallocObject(self);
}

} // namespace

// Nil gives false without a message being sent, and instances of subclasses are accepted.
bool IsTrackingArea(id object)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class);
}

void RegisterNSTrackingArea()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSTrackingArea", 0);
    if (!cls)
    {
        Report("the class NSTrackingArea could not be created");
        return;
    }
    AddIvar<void*>(cls, "_area", "^v");
    class_addMethod(cls, sel_registerName("initWithRect:options:owner:userInfo:"), ObjCMethod(InitWithRect),
                    "@@:" COCOA_STANDIN_RECT_ENCODING "Q@@");
    class_addMethod(cls, sel_registerName("rect"), ObjCMethod(Rect), COCOA_STANDIN_RECT_ENCODING "@:");
    class_addMethod(cls, sel_registerName("options"), ObjCMethod(Options), "Q@:");
    class_addMethod(cls, sel_registerName("owner"), ObjCMethod(Owner), "@@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    // Both values are needed before use: the class by IsTrackingArea, the offset by Area().
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_area");
}

} // namespace CocoaStandIn
