/*
 * Sets up a native scroll view and adjusts it later. The setup swaps the clip view for one of a
 * flipped class while keeping the document view alive, then sets scroller hiding and the line
 * steps. The remaining functions change or read one property each, choosing the message by
 * direction.
 */
#include "Zolva/GUI/Mac/NativeScrollViews.h"

#include "Zolva/GUI/Mac/ActionTargets.h"

#include <AppKit/NSScrollView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

Class GetScrollViewClass()
{
    return objc_getClass("NSScrollView");
}

void SetUpScrollView(NSView* scrollView, int horizontalLineScroll, int verticalLineScroll)
{
    // Replacing the clip view can drop the last reference to the document view inside it. This
    // extra reference keeps it alive until it is set again below.
    const id document = ObjCSend(ObjCSend(scrollView, "documentView"), "retain");
    // A flipped clip view, so the content is laid out from the top.
    const id clip = ObjCSend(scrollView, "contentView");
    // Without a clip view an empty frame is used, so no structure is requested from nil.
    const NSRect frame = clip ? ObjCSend<NSRect>(clip, "frame") : NSMakeRect(0, 0, 0, 0);
    const Class flipped = GUI::Private::GetFlippedClass(clip ? object_getClass(clip) : Nil);
    // Without a flipped class the existing clip view stays.
    if (flipped)
    {
        const id newClip = ObjCSend<id, NSRect>(ObjCSend(flipped, "alloc"), "initWithFrame:", frame);
        ObjCSend<void, id>(scrollView, "setContentView:", newClip);
        ObjCSend<void>(newClip, "release");
    }
    // The new clip view starts without a document, so it is put back here; the scroll view then
    // holds it and the extra reference can go.
    ObjCSend<void, id>(scrollView, "setDocumentView:", document);
    ObjCSend<void>(document, "release");
    ObjCSend<void, BOOL>(scrollView, "setAutohidesScrollers:", YES);
    // The explicit CGFloat makes the whole number travel as floating point, as the method expects.
    ObjCSend<void, CGFloat>(scrollView, "setVerticalLineScroll:", verticalLineScroll);
    ObjCSend<void, CGFloat>(scrollView, "setHorizontalLineScroll:", horizontalLineScroll);
}

void SetScrollViewDocument(NSView* scrollView, NSView* document)
{
    if (scrollView)
        ObjCSend<void, id>(scrollView, "setDocumentView:", document);
}

void SetScrollViewLineScroll(NSView* scrollView, bool vertical, int pixels)
{
    // Only the chosen direction's step changes; the other keeps its value.
    if (scrollView)
        ObjCSend<void, CGFloat>(scrollView, vertical ? "setVerticalLineScroll:" : "setHorizontalLineScroll:", pixels);
}

void SetScrollViewHasScroller(NSView* scrollView, bool vertical, bool has)
{
    ObjCSend<void, BOOL>(scrollView, vertical ? "setHasVerticalScroller:" : "setHasHorizontalScroller:",
                         has ? YES : NO);
}

bool ScrollViewHasScroller(NSView* scrollView, bool vertical)
{
    // Without a scroll view the message answers 0, so the result is false.
    return ObjCSend<BOOL>(scrollView, vertical ? "hasVerticalScroller" : "hasHorizontalScroller") != NO;
}

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
