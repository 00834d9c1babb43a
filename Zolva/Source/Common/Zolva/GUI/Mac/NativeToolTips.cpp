/*
 * Lets a C++ tooltip answer AppKit's question for a tooltip string through an Objective-C class
 * built at run time. An owner object carries a pointer to its tooltip; when the view asks it about
 * a registered rectangle, the pointer is read back and handed to the answer function. The view
 * does not retain the owner, so its rectangles must be removed before it is released.
 */
#include "Zolva/GUI/Mac/NativeToolTips.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include <AppKit/NSView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

const char* const kOwnerIvar = "m_CallbackDataMember";
// Every owner of this image answers through the tooltips' one answer function.
ToolTipAnswer s_Answer = nullptr;

id OwnerStringForToolTip(id self, SEL, id view, NSToolTipTag tag, NSPoint point, void* userData)
{
    void* tooltip = GetPointerIvar(self, kOwnerIvar);
    return tooltip && s_Answer ? s_Answer(tooltip, view, tag, point, userData) : nil;
}

} // namespace

id CreateToolTipOwner(const char* tooltipTypeEncoding, ToolTipAnswer answer, void* tooltip)
{
    // Shared by all owners: a later call with another function changes the answers of the existing
    // ones too.
    s_Answer = answer;
    const Class cls = ObtainClass("CTooltipBase_COSXTooltipOwner", nullptr, false, [&](Class c) {
        // The runtime accepts new instance variables only until a class is registered, hence the
        // work in this callback.
        AddPointerIvar(c, kOwnerIvar, tooltipTypeEncoding);
        class_addMethod(c, sel_registerName("view:stringForToolTip:point:userData:"),
                        ObjCMethod(&OwnerStringForToolTip), "@@:@l" COCOA_STANDIN_POINT_ENCODING "^v");
    });
    if (!cls)
        return nil;
    const id owner = ObjCSend(ObjCSend(cls, "alloc"), "init");
    SetPointerIvar(owner, kOwnerIvar, tooltip);
    return owner;
}

void ReleaseToolTipOwner(id owner)
{
    // Must come before the release, after which the object may be gone.
    SetPointerIvar(owner, kOwnerIvar, nullptr);
    ObjCSend<void>(owner, "release");
}

NSInteger AddToolTipRect(NSView* view, const Core::C2DRectangle& rectangle, id owner, void* userData)
{
    return ObjCSend<NSToolTipTag, NSRect, id, void*>(view, "addToolTipRect:owner:userData:",
                                                     RectToCocoa(view, rectangle), owner, userData);
}

void RemoveToolTipRect(NSView* view, NSInteger tag)
{
    ObjCSend<void, NSToolTipTag>(view, "removeToolTip:", tag);
}

id MakeToolTipString(const char* text)
{
    return MakeNSString(text);
}

void ReleaseToolTipString(id string)
{
    ObjCSend<void>(string, "release");
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
