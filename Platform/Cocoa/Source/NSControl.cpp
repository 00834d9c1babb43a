/*
 * Adds target, action, tag and enabled flag to NSView, as the base that NSButton extends. The
 * values live in a heap-allocated SControl, made in initWithFrame: and freed in dealloc. Sending
 * an action is left to the application object, which chooses the receiver. NSView must be
 * registered before this class.
 */
#include "AppKit/NSApplication.h"
#include "AppKit/NSControl.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SControl
{
    // The owner must clear it or keep the target alive for as long as the control can send its
    // action.
    id m_Target = nil; // not retained
    SEL m_Action = nullptr;
    NSInteger m_Tag = 0;
    bool m_Enabled = true;
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

SControl*& Control(id self)
{
    return StateOf<SControl>(self, s_StateOffset);
}

id InitWithFrame(id self, SEL selector, NSRect frame)
{
    self = ObjCSendSuper<id, NSRect>(self, objc_getClass("NSView"), selector, frame);
    // Until this assignment the pointer is null, and the accessors do not check for that.
    if (self)
        Control(self) = new SControl;
    return self;
}

void SetTarget(id self, SEL, id target)
{
    Control(self)->m_Target = target;
}

id Target(id self, SEL)
{
    return Control(self)->m_Target;
}

void SetAction(id self, SEL, SEL action)
{
    Control(self)->m_Action = action;
}

SEL Action(id self, SEL)
{
    return Control(self)->m_Action;
}

void SetTag(id self, SEL, NSInteger tag)
{
    Control(self)->m_Tag = tag;
}

NSInteger Tag(id self, SEL)
{
    return Control(self)->m_Tag;
}

void SetEnabled(id self, SEL, BOOL enabled)
{
    Control(self)->m_Enabled = enabled != NO;
}

BOOL IsEnabled(id self, SEL)
{
    return Control(self)->m_Enabled ? YES : NO;
}

// Passes the control itself as the sender. A nil target is handed on as it is, which makes the
// application search the responder chain; NO means that nobody took the action.
BOOL SendActionTo(id self, SEL, SEL action, id target)
{
    if (!action)
        return NO;
    return ObjCSend<BOOL, SEL, id, id>(NSApp, "sendAction:to:from:", action, target, self);
}

void Dealloc(id self, SEL selector)
{
    delete Control(self);
    // Cleared before the superclass runs, so the freed state cannot be reached or deleted again
    // through this pointer.
    Control(self) = nullptr;
    ObjCSendSuper<void>(self, objc_getClass("NSView"), selector);
}

} // namespace

void RegisterNSControl()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSControl", 0);
    if (!cls)
    {
        Report("the class NSControl could not be created");
        return;
    }
    AddIvar<void*>(cls, "_controlState", "^v");
    class_addMethod(cls, sel_registerName("initWithFrame:"), ObjCMethod(InitWithFrame),
                    "@@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("setTarget:"), ObjCMethod(SetTarget), "v@:@");
    class_addMethod(cls, sel_registerName("target"), ObjCMethod(Target), "@@:");
    class_addMethod(cls, sel_registerName("setAction:"), ObjCMethod(SetAction), "v@::");
    class_addMethod(cls, sel_registerName("action"), ObjCMethod(Action), ":@:");
    class_addMethod(cls, sel_registerName("setTag:"), ObjCMethod(SetTag), "v@:q");
    class_addMethod(cls, sel_registerName("tag"), ObjCMethod(Tag), "q@:");
    class_addMethod(cls, sel_registerName("setEnabled:"), ObjCMethod(SetEnabled), "v@:C");
    class_addMethod(cls, sel_registerName("isEnabled"), ObjCMethod(IsEnabled), "C@:");
    class_addMethod(cls, sel_registerName("sendAction:to:"), ObjCMethod(SendActionTo), "C@::@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_controlState");
}

} // namespace CocoaStandIn
