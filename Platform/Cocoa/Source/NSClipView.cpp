/*
 * Gives a scroll view's clip view its single document view, which is both an ordinary subview and
 * a remembered pointer. Replacing it removes the old view and places the new one at the origin,
 * while willRemoveSubview: drops the pointer when the view leaves by another way.
 */
#include "AppKit/NSScrollView.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

std::ptrdiff_t s_DocumentOffset = 0;

id& Document(id self)
{
    return *static_cast<id*>(IvarAddress(self, s_DocumentOffset));
}

id DocumentView(id self, SEL)
{
    return Document(self);
}

// The document view is a subview, so the clip view's subview list holds the only retain.
void SetDocumentView(id self, SEL, id view)
{
    if (view == Document(self))
        return;
    const id old = Document(self);
    Document(self) = nil;
    // The old view may have been moved to another parent, from which it must not be removed.
    if (old && ObjCSend(old, "superview") == self)
        ObjCSend<void>(old, "removeFromSuperview");
    if (!view)
        return;
    ObjCSend<void, NSPoint>(view, "setFrameOrigin:", NSMakePoint(0, 0));
    ObjCSend<void, id>(self, "addSubview:", view);
    // Stored last, so a willRemoveSubview: sent while the view is being re-added cannot clear the
    // new pointer.
    Document(self) = view;
}

// A document view that leaves the clip view is forgotten.
void WillRemoveSubview(id self, SEL, id view)
{
    if (view == Document(self))
        Document(self) = nil;
}

} // namespace

void RegisterNSClipView()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSClipView", 0);
    if (!cls)
    {
        Report("the class NSClipView could not be created");
        return;
    }
    AddIvar<id>(cls, "_documentView", "@");
    class_addMethod(cls, sel_registerName("documentView"), ObjCMethod(DocumentView), "@@:");
    class_addMethod(cls, sel_registerName("setDocumentView:"), ObjCMethod(SetDocumentView), "v@:@");
    class_addMethod(cls, sel_registerName("willRemoveSubview:"), ObjCMethod(WillRemoveSubview), "v@:@");
    objc_registerClassPair(cls);
    s_DocumentOffset = IvarOffset(cls, "_documentView");
}

} // namespace CocoaStandIn
