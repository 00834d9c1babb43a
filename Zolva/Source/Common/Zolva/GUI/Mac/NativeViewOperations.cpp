/*
 * Places, sizes, orders, focuses and observes native views for the framework, whose coordinates
 * count y down from the top left, while an unflipped NSView counts up from the bottom left.
 * Positions pass through the conversions of the view or its superview on the way in and out. A
 * window's content view is a special case throughout: it reports position zero and no parent,
 * cannot be moved by SetViewPosition, and takes its window along when resized. Many calls first
 * pass their argument through AsNSView and give up on nil; the creation, observation and tracking
 * helpers further down skip that check and expect a real view.
 */
#include "Zolva/GUI/Mac/NativeViewOperations.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include <AppKit/NSEvent.h>
#include <AppKit/NSTrackingArea.h>
#include <AppKit/NSView.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/NSArray.h>

#include <vector>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

NSRect Frame(id view)
{
    return ObjCSend<NSRect>(view, "frame");
}

void NeedsDisplay(id view)
{
    ObjCSend<void, BOOL>(view, "setNeedsDisplay:", YES);
}

bool RespondsTo(id object, const char* selector)
{
    return ObjCSend<BOOL, SEL>(object, "respondsToSelector:", sel_registerName(selector)) != NO;
}

// The top coordinate of a view of this height, not below zero: 20 gives 19, while 1 and 0 both
// give 0. A change from 0 to 20 therefore counts as 19 here, though the height differs by 20.
double Top(double height)
{
    return height - 1 > 0 ? height - 1 : 0;
}

// Copies the list so that a caller can change the views while going through it. The views are not
// retained; they stay valid as long as the parent keeps them.
std::vector<id> Subviews(id view)
{
    CAutoreleasePoolScope pool;
    std::vector<id> result;
    const id subviews = ObjCSend(view, "subviews");
    const NSUInteger count = ObjCSend<NSUInteger>(subviews, "count");
    for (NSUInteger i = 0; i < count; ++i)
        result.push_back(ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", i));
    return result;
}

} // namespace

bool IsContentView(id view)
{
    view = AsNSView(view);
    const id window = view ? AsNSWindow(ObjCSend(view, "window")) : nil;
    return window && ObjCSend(window, "contentView") == view;
}

void InvalidateViewRect(id view, const Core::C2DRectangle& rectangle)
{
    if ((view = AsNSView(view)))
        ObjCSend<void, NSRect>(view, "setNeedsDisplayInRect:", RectToCocoa(view, rectangle));
}

void InvalidateView(id view)
{
    if ((view = AsNSView(view)))
        NeedsDisplay(view);
}

void MoveViewBy(id view, const Core::C2DVector& offset)
{
    if (!(view = AsNSView(view)) || (offset.GetDX() == 0 && offset.GetDY() == 0))
        return;
    const NSRect frame = Frame(view);
    // The y offset is subtracted because framework y grows down: an origin of (20, 100) moved by
    // (5, 10) becomes (25, 90).
    ObjCSend<void, NSPoint>(view, "setFrameOrigin:",
                            NSMakePoint(frame.origin.x + offset.GetDX(), frame.origin.y - offset.GetDY()));
    NeedsDisplay(view);
}

void SetViewPosition(id view, const Core::C2DPoint& position)
{
    if (!(view = AsNSView(view)) || IsContentView(view))
        return;
    // The size is needed even for a plain move, since the native origin is the bottom edge in an
    // unflipped superview and so depends on the height.
    const Core::C2DSize size = GetViewSize(view);
    ObjCSend<void, NSRect>(view, "setFrame:",
                           RectToCocoa(ObjCSend(view, "superview"), Core::C2DRectangle(position, size)));
    NeedsDisplay(view);
}

// Resizes in three steps that depend on values read beforehand: the view's own frame, then the
// subviews that should keep their distance from the top edge, and last the window if this is its
// content view.
void SetViewSize(id view, const Core::C2DSize& size)
{
    if (!(view = AsNSView(view)))
        return;
    const NSRect old = Frame(view);
    const double dh = Top(size.GetHeight()) - Top(old.size.height);
    const double dH = size.GetHeight() - old.size.height;
    const double dW = size.GetWidth() - old.size.width;
    const bool framework = WidgetFromNativeView(view) != nullptr;
    const bool content = IsContentView(view);
    // The window's frame before the content view changes: listeners of the view's frame change may resize the
    // window themselves (a window fitting its content), which must not be added to the difference again.
    const id window = content ? ObjCSend(view, "window") : nil;
    const NSRect windowFrame = content ? ObjCSend<NSRect>(window, "frame") : CGRectZero;
    // Worked out before the frame changes, because GetViewPosition reads the old frame to find the
    // top left corner that is to stay.
    const NSRect target =
        RectToCocoa(ObjCSend(view, "superview"), Core::C2DRectangle(GetViewPosition(view), size));
    const SEL askKeep = sel_registerName("vxnExtShouldNotMoveWhileResize");
    // The view's own answer decides if it has one; otherwise a view that belongs to no widget
    // keeps its native origin.
    const bool keepOrigin = RespondsTo(view, "vxnExtShouldNotMoveWhileResize")
                                ? ObjCSend<BOOL>(view, askKeep) != NO
                                : !framework;
    // setFrameSize: leaves the native origin alone, so in an unflipped superview the top edge
    // moves. The other branch holds the top left corner: growing from 20 to 30 high at y = 100
    // puts the origin at 90. A content view's origin is left to its window.
    if (keepOrigin || content)
        ObjCSend<void, NSSize>(view, "setFrameSize:", NSMakeSize(size.GetWidth(), size.GetHeight()));
    else
        ObjCSend<void, NSRect>(view, "setFrame:", target);

    // Subviews of an unflipped view keep their distance from the bottom, so those laid out from
    // the top have to follow the top edge. Going from 50 to 80 high gives dh = 30 and takes a
    // subview from y = 10 to y = 40.
    if (dh != 0 && !ObjCSend<BOOL>(view, "isFlipped") && !framework)
    {
        for (id subview : Subviews(view))
        {
            // A widget's view moves whatever it answers; any other view moves only if it responds
            // to the question and says NO.
            const bool move = WidgetFromNativeView(subview) ||
                              (RespondsTo(subview, "vxnExtShouldNotMoveWhileResize") &&
                               ObjCSend<BOOL>(subview, askKeep) == NO);
            if (!move)
                continue;
            const NSRect frame = Frame(subview);
            ObjCSend<void, NSPoint>(subview, "setFrameOrigin:", NSMakePoint(frame.origin.x, frame.origin.y + dh));
            NeedsDisplay(subview);
        }
    }
    if (content)
    {
        // The window grows by the full difference dH on top of its saved frame: content going from
        // 200 to 210 in a window 222 high makes the window 232 high.
        SetWindowSize(window, Core::C2DSize(RoundToInt(windowFrame.size.width + dW),
                                            RoundToInt(windowFrame.size.height + dH)));
    }
    NeedsDisplay(view);
}

Core::C2DSize GetViewSize(id view)
{
    if (!(view = AsNSView(view)))
        return Core::C2DSize();
    const NSRect frame = Frame(view);
    return Core::C2DSize(RoundToInt(frame.size.width), RoundToInt(frame.size.height));
}

Core::C2DPoint GetViewPosition(id view)
{
    if (!(view = AsNSView(view)) || IsContentView(view))
        return Core::C2DPoint();
    return RectFromCocoa(ObjCSend(view, "superview"), Frame(view)).GetPosition();
}

Core::C2DRectangle GetViewBounds(id view)
{
    return Core::C2DRectangle(Core::C2DPoint(), GetViewSize(view));
}

Core::C2DPoint GetViewScreenPosition(id view)
{
    Core::C2DPoint point;
    // Something that is not a view yields (0, 0).
    if (AsNSView(view))
        ViewToScreen(view, point);
    return point;
}

void SetViewVisible(id view, bool visible)
{
    if ((view = AsNSView(view)))
        ObjCSend<void, BOOL>(view, "setHidden:", visible ? NO : YES);
}

void SetViewEnabled(id view, bool enabled)
{
    // Plain views have no setEnabled:, which comes with controls, and sending it to them would
    // raise an exception.
    if ((view = AsNSView(view)) && RespondsTo(view, "setEnabled:"))
        ObjCSend<void, BOOL>(view, "setEnabled:", enabled ? YES : NO);
}

bool IsViewShown(id view)
{
    // A hidden ancestor counts as well, unlike in IsViewHidden, which asks for the view's own
    // flag.
    return (view = AsNSView(view)) && !ObjCSend<BOOL>(view, "isHiddenOrHasHiddenAncestor");
}

bool IsViewOpaque(id view)
{
    return (view = AsNSView(view)) && ObjCSend<BOOL>(view, "isOpaque");
}

void RemoveViewFromParent(id view)
{
    if (!(view = AsNSView(view)))
        return;
    CAutoreleasePoolScope pool;
    // The superview's reference may be the last one, in which case the view is gone after this
    // call.
    ObjCSend<void>(view, "removeFromSuperview");
}

void BringViewToFront(id view)
{
    if (!(view = AsNSView(view)))
        return;
    // Adding a view to the superview it already has just reorders it, and with nil as the
    // reference it lands above all its siblings.
    ObjCSend<void, id, NSWindowOrderingMode, id>(ObjCSend(view, "superview"), "addSubview:positioned:relativeTo:",
                                                 view, NSWindowAbove, nil);
}

void PlaceViewAbove(id view, id other)
{
    if (!(view = AsNSView(view)))
        return;
    ObjCSend<void, id, NSWindowOrderingMode, id>(ObjCSend(view, "superview"), "addSubview:positioned:relativeTo:",
                                                 view, NSWindowAbove, other);
}

void FocusView(id view)
{
    if (!(view = AsNSView(view)))
        return;
    const id window = ObjCSend(view, "window");
    // The window may refuse the change of first responder; the result is not looked at, and the
    // window is made key in either case.
    ObjCSend<BOOL, id>(window, "makeFirstResponder:", view);
    ObjCSend<void>(window, "makeKeyWindow");
}

bool ViewHasFocus(id view)
{
    if (!(view = AsNSView(view)))
        return false;
    const id window = ObjCSend(view, "window");
    // The match is exact: a focused subview, or the field editor working for a text field, does
    // not count as this view.
    return window && ObjCSend(window, "firstResponder") == view && ObjCSend<BOOL>(window, "isKeyWindow");
}

bool HitTestView(id view, const Core::C2DPoint& point)
{
    if (!(view = AsNSView(view)))
        return false;
    // hitTest: takes a point of the superview.
    const NSPoint local = PointToCocoa(view, point);
    const id superview = ObjCSend(view, "superview");
    // Without a superview there is nothing to convert to, so the frame's origin is added by hand:
    // (5, 5) in a view at (20, 30) becomes (25, 35).
    const NSPoint inSuperview = superview ? ObjCSend<NSPoint, NSPoint, id>(view, "convertPoint:toView:", local, superview)
                                          : NSMakePoint(Frame(view).origin.x + local.x, Frame(view).origin.y + local.y);
    return ObjCSend<id, NSPoint>(view, "hitTest:", inSuperview) != nil;
}

void SetViewParent(id view, id parent)
{
    if (!(view = AsNSView(view)) || !(parent = AsNSView(parent)))
        return;
    // Has to be read while the view is still in its old parent, whose height goes into the
    // conversion. SetViewPosition below then gives it the same framework position in the new
    // parent, even if the native origin comes out different.
    const Core::C2DPoint position = GetViewPosition(view);
    if (ObjCSend(view, "superview") == parent)
        return;
    // Leaving the old superview could otherwise free the view before the new parent retains it.
    ObjCSend(view, "retain");
    ObjCSend<void>(view, "removeFromSuperview");
    ObjCSend<void, id>(parent, "addSubview:", view);
    ObjCSend<void>(view, "release");
    SetViewPosition(view, position);
    NeedsDisplay(view);
    NeedsDisplay(parent);
}

id GetParentView(id view)
{
    // The superview of a content view is the window's private frame view, which must not appear as
    // a parent.
    if (!(view = AsNSView(view)) || IsContentView(view))
        return nil;
    return ObjCSend(view, "superview");
}

id GetViewWindow(id view)
{
    return (view = AsNSView(view)) ? ObjCSend(view, "window") : nil;
}

void ScreenToView(id view, Core::C2DPoint& point)
{
    if (!(view = AsNSView(view)))
        return;
    const id window = AsNSWindow(ObjCSend(view, "window"));
    if (window)
        ScreenToWindow(window, point);
    const NSPoint base = PointToCocoa(window, point);
    // A nil source view stands for the window's base coordinates, so the point goes from screen to
    // window to view; ViewToScreen takes the same steps backwards.
    point = PointFromCocoa(view, ObjCSend<NSPoint, NSPoint, id>(view, "convertPoint:fromView:", base, nil));
}

void ViewToScreen(id view, Core::C2DPoint& point)
{
    if (!(view = AsNSView(view)))
        return;
    const NSPoint base = ObjCSend<NSPoint, NSPoint, id>(view, "convertPoint:toView:", PointToCocoa(view, point), nil);
    const id window = AsNSWindow(ObjCSend(view, "window"));
    point = PointFromCocoa(window, base);
    if (window)
        WindowToScreen(window, point);
}

void SetShouldNotMoveWhileResize(id view)
{
    if ((view = AsNSView(view)) && RespondsTo(view, "vxnExtSetShouldNotMoveWhileResize:"))
        ObjCSend<void, BOOL>(view, "vxnExtSetShouldNotMoveWhileResize:", YES);
}

int GetSubviews(NSView* view, int index, NSView*& subview)
{
    subview = nullptr;
    if (!view)
        return 0;
    CAutoreleasePoolScope pool;
    const id subviews = ObjCSend(view, "subviews");
    const int count = static_cast<int>(ObjCSend<NSUInteger>(subviews, "count"));
    // The count is returned for any index, so a caller can step from 0 until the index reaches it;
    // an index out of range leaves the subview null. The subview is not retained for the caller.
    if (index >= 0 && index < count)
        subview = static_cast<NSView*>(
            ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", static_cast<NSUInteger>(index)));
    return count;
}

bool CanViewBecomeKeyView(id view)
{
    return view && ObjCSend<BOOL>(view, "canBecomeKeyView") != NO;
}

void SetViewAlpha(id view, float alpha)
{
    if ((view = AsNSView(view)))
        ObjCSend<void, CGFloat>(view, "setAlphaValue:", alpha);
}

bool ClearWindowFocus(id view)
{
    const id window = view ? ObjCSend(view, "window") : nil;
    if (!window)
        return false;
    // With nil the window itself becomes first responder. The true below tells that there was a
    // window, not that the old responder gave way.
    ObjCSend<BOOL, id>(window, "makeFirstResponder:", nil);
    return true;
}

id CreateViewOfClass(Class cls, id parent, const Core::C2DRectangle& frame)
{
    // The parent serves just to convert the frame. The new view is not yet in it and carries a
    // reference that the caller gives back with ReleaseView, usually after AddSubview.
    return ObjCSend<id, NSRect>(ObjCSend(cls, "alloc"), "initWithFrame:", RectToCocoa(parent, frame));
}

void AddSubview(id parent, id view)
{
    ObjCSend<void, id>(parent, "addSubview:", view);
}

void ReleaseView(id view)
{
    ObjCSend<void>(view, "release");
}

namespace {

// Mouse entered and exited, mouse moved, cursor update, active in the active application, in the visible rectangle.
const NSTrackingAreaOptions kTrackingOptions = 1603;

} // namespace

void ObserveViewFrame(id view, const char* selector)
{
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    // The view is both observer and observed object, so it hears of its own frame changes and not
    // of those of other views.
    ObjCSend<void, id, SEL, id, id>(center, "addObserver:selector:name:object:", view, sel_registerName(selector),
                                    NSViewFrameDidChangeNotification, view);
    ObjCSend<void, BOOL>(view, "setPostsFrameChangedNotifications:", YES);
}

void StopObservingViewFrame(id view)
{
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    // Naming the notification and the object leaves the view's other registrations in place. The
    // centre does not retain observers, so this belongs before the view's end.
    ObjCSend<void, id, id, id>(center, "removeObserver:name:object:", view, NSViewFrameDidChangeNotification, view);
}

id AddViewTrackingArea(id view, id owner)
{
    // As the options ask for the visible rectangle, AppKit ignores the bounds given here and the
    // area follows the view when it is resized or scrolled. The caller owns a reference besides
    // the view's own, so RemoveViewTrackingArea has to be followed by ReleaseTrackingArea.
    const id area = ObjCSend<id, NSRect, NSTrackingAreaOptions, id, id>(
        ObjCSend(objc_getClass("NSTrackingArea"), "alloc"), "initWithRect:options:owner:userInfo:",
        ObjCSend<NSRect>(view, "bounds"), kTrackingOptions, owner, nil);
    ObjCSend<void, id>(view, "addTrackingArea:", area);
    return area;
}

void RemoveViewTrackingArea(id view, id area)
{
    ObjCSend<void, id>(view, "removeTrackingArea:", area);
}

void ReleaseTrackingArea(id area)
{
    ObjCSend<void>(area, "release");
}

void DisplayViewIfNeeded(id view)
{
    ObjCSend<void>(view, "displayIfNeeded");
}

bool IsViewHidden(id view)
{
    return ObjCSend<BOOL>(view, "isHidden") != NO;
}

// Tests from the topmost superview down, so a view lying over this one, or a subview of it under
// the pointer, makes the answer false.
bool IsViewUnderEvent(id view, NSEvent* event)
{
    id root = view;
    while (const id superview = ObjCSend(root, "superview"))
        root = superview;
    const NSPoint point = ObjCSend<NSPoint, NSPoint, id>(root, "convertPoint:fromView:",
                                                         ObjCSend<NSPoint>(event, "locationInWindow"), nil);
    const NSRect frame = ObjCSend<NSRect>(root, "frame");
    // hitTest: expects a point in the coordinates of the receiver's superview; the root has none,
    // so its frame's origin is added instead.
    return ObjCSend<id, NSPoint>(root, "hitTest:", NSMakePoint(point.x + frame.origin.x, point.y + frame.origin.y)) ==
           view;
}

// Shifts subviews by the change in the view's height, a positive difference moving them up: 10
// takes y = 40 to 50. A flipped view needs none of this, as its subviews are already placed from
// the top.
void MoveSubviewsWithTopEdge(id view, int difference)
{
    if (ObjCSend<BOOL>(view, "isFlipped"))
        return;
    CAutoreleasePoolScope pool;
    const id subviews = ObjCSend(view, "subviews");
    const NSUInteger count = ObjCSend<NSUInteger>(subviews, "count");
    const SEL ask = sel_registerName("vxnExtShouldNotMoveWhileResize");
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id subview = ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", i);
        const bool answers = ObjCSend<BOOL, SEL>(subview, "respondsToSelector:", ask);
        // The subview's own answer comes first, even for a widget's view; without one, a view that
        // belongs to no widget stays where it is.
        if (answers ? ObjCSend<BOOL>(subview, ask) != NO : !WidgetFromNativeView(subview))
            continue;
        const NSRect frame = ObjCSend<NSRect>(subview, "frame");
        ObjCSend<void, NSPoint>(subview, "setFrameOrigin:", NSMakePoint(frame.origin.x, frame.origin.y + difference));
    }
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
