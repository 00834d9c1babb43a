/*
 * Implements NSView at run time, along with the view tree services that window code needs:
 * hierarchy, frames, dirty rectangles, coordinate conversion, hit testing and passing input on. A
 * superview retains its subviews, while the pointers up to superview and window are not retained
 * and are cleared when a view leaves. Invalidating only enlarges a view's dirty rectangle; a
 * drawing pass collects it later through VisitViews. Conversions between two views go through the
 * window's base coordinates. RegisterNSView must run before the classes derived from NSView are
 * registered, since they look it up by name.
 */
#include "AppKit/NSView.h"
#include "StandIn.h"

#include <algorithm>
#include <functional>
#include <vector>

extern "C" {
// Null until RegisterNSView creates the string.
NSString* NSViewFrameDidChangeNotification = nullptr;
}

namespace CocoaStandIn {

namespace {

struct SView
{
    // In the superview's coordinates, or in the window's base coordinates for a view without
    // superview. The bounds are derived from it and not stored.
    NSRect m_Frame = CGRectZero;
    id m_Superview = nil;         // not retained
    std::vector<id> m_Subviews;   // retained, back to front
    id m_Window = nil;            // not retained
    bool m_Hidden = false;
    // The null rectangle means that nothing needs drawing. It is not the same as CGRectZero: a
    // union with the null rectangle gives the other rectangle unchanged, while one with CGRectZero
    // would stretch it to the origin.
    NSRect m_Dirty = CGRectNull;  // in the view's coordinates
    bool m_PostsFrameChanged = true;
    std::vector<id> m_TrackingAreas; // retained
    CGFloat m_Alpha = 1;
    // Kept for the caller only: views of the stand-in never resize their subviews.
    bool m_AutoresizesSubviews = true;
};

// The rectangle the calling thread's window is drawing (view coordinates), valid during drawRect:.
thread_local NSRect t_Drawn = CGRectNull;
// Tells GetRectsBeingDrawn whether t_Drawn currently holds a rectangle.
thread_local bool t_Drawing = false;

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

// Gives null once Dealloc has cleared the ivar, which VisitViews tests for.
SView*& View(id self)
{
    return StateOf<SView>(self, s_StateOffset);
}

// The view's state, or null (with a message) for an object that is not a view.
SView* CheckedView(id object, const char* what)
{
    if (!object)
        return nullptr;
    if (!IsView(object))
    {
        Report("%s: %s is not a view", what, object_getClassName(object));
        return nullptr;
    }
    return View(object);
}

// Asked by message and not cached, so a subclass that overrides isFlipped changes the conversions
// and hit testing below.
bool Flipped(id view)
{
    return ObjCSend<BOOL>(view, "isFlipped") != NO;
}

id InitWithFrame(id self, SEL, NSRect frame)
{
    View(self) = new SView;
    View(self)->m_Frame = frame;
    return self;
}

// Sent as a message so that a subclass's initWithFrame: runs for plain init as well.
id Init(id self, SEL)
{
    return ObjCSend<id, NSRect>(self, "initWithFrame:", CGRectZero);
}

NSRect Frame(id self, SEL)
{
    return View(self)->m_Frame;
}

// The origin is fixed at 0, 0; only the size follows the frame.
NSRect Bounds(id self, SEL)
{
    return NSMakeRect(0, 0, View(self)->m_Frame.size.width, View(self)->m_Frame.size.height);
}

void PostFrameChanged(id self)
{
    if (View(self)->m_PostsFrameChanged)
        ObjCSend<void, id, id>(ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter"),
                               "postNotificationName:object:", NSViewFrameDidChangeNotification, self);
}

// Setting the same frame again does nothing, so an observer that answers the notification by
// setting an equal frame does not loop. The new frame is stored before the notification, and
// observers read it from the view.
void SetFrame(id self, SEL, NSRect frame)
{
    if (CGRectEqualToRect(frame, View(self)->m_Frame))
        return;
    View(self)->m_Frame = frame;
    PostFrameChanged(self);
}

// Goes through setFrame: so that subclass overrides, the equality check and the notification apply
// here as well.
void SetFrameOrigin(id self, SEL, NSPoint origin)
{
    NSRect frame = View(self)->m_Frame;
    frame.origin = origin;
    ObjCSend<void, NSRect>(self, "setFrame:", frame);
}

void SetFrameSize(id self, SEL, NSSize size)
{
    NSRect frame = View(self)->m_Frame;
    frame.size = size;
    ObjCSend<void, NSRect>(self, "setFrame:", frame);
}

void SetAutoresizesSubviews(id self, SEL, BOOL autoresizes)
{
    View(self)->m_AutoresizesSubviews = autoresizes != NO;
}

BOOL AutoresizesSubviews(id self, SEL)
{
    return View(self)->m_AutoresizesSubviews ? YES : NO;
}

id Superview(id self, SEL)
{
    return View(self)->m_Superview;
}

id Subviews(id self, SEL)
{
    const std::vector<id>& subviews = View(self)->m_Subviews;
    return ObjCSend(NewArray(subviews.data(), subviews.size()), "autorelease");
}

id Window(id self, SEL)
{
    return View(self)->m_Window;
}

// Takes the view out of its superview's list; the superview's reference goes to the caller.
void Unlink(id view)
{
    // Does not release the view. RemoveFromSuperview uses this to delay the release until its last
    // step.
    SView* state = View(view);
    if (!state->m_Superview)
        return;
    std::vector<id>& siblings = View(state->m_Superview)->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
    state->m_Superview = nil;
}

// The retain taken here becomes the new superview's reference. It comes before
// removeFromSuperview, which drops the old superview's reference and could otherwise destroy the
// view. Adding a view to its present superview is allowed and moves it to the new place.
void AddSubviewPositioned(id self, SEL, id view, NSWindowOrderingMode place, id relativeTo)
{
    if (!CheckedView(view, "-[NSView addSubview:]") || view == self)
        return;
    ObjCSend(view, "retain");
    if (View(view)->m_Superview)
        ObjCSend<void>(view, "removeFromSuperview");
    // The position is looked up only after the removal above, which shifts the list if the view
    // was already in it and would leave an earlier iterator invalid.
    std::vector<id>& subviews = View(self)->m_Subviews;
    auto at = subviews.end();
    // With subviews A, B, adding C above A gives A, C, B and below A gives C, A, B. If relativeTo
    // is not a subview here, the search ends at the end of the list and the view goes in front.
    if (relativeTo)
    {
        at = std::find(subviews.begin(), subviews.end(), relativeTo);
        if (at != subviews.end() && place == NSWindowAbove)
            ++at;
    }
    else if (place == NSWindowBelow)
        at = subviews.begin();
    subviews.insert(at, view);
    // Set before the window, so that a viewDidMoveToWindow override already finds the superview.
    View(view)->m_Superview = self;
    SetViewWindow(view, View(self)->m_Window);
    ObjCSend<void, BOOL>(view, "setNeedsDisplay:", YES);
}

void AddSubview(id self, SEL selector, id view)
{
    AddSubviewPositioned(self, selector, view, NSWindowAbove, nil);
}

// The superview is invalidated and told while the view is still linked to it, so an override of
// willRemoveSubview: sees the hierarchy as it was. The release comes last because it may be the
// one that destroys the view.
void RemoveFromSuperview(id self, SEL)
{
    const id superview = View(self)->m_Superview;
    if (!superview)
        return;
    ObjCSend<void, BOOL>(superview, "setNeedsDisplay:", YES);
    ObjCSend<void, id>(superview, "willRemoveSubview:", self);
    Unlink(self);
    SetViewWindow(self, nil);
    ObjCSend<void>(self, "release");
}

BOOL No(id, SEL)
{
    return NO;
}

BOOL Yes(id, SEL)
{
    return YES;
}

// Empty default for hooks such as viewDidHide and viewDidMoveToWindow, so that they can be sent to
// a view that does not override them. It also stands behind lockFocus and unlockFocus.
void Nothing(id, SEL)
{
}

void NothingForObject(id, SEL, id)
{
}

// The superview is invalidated rather than the view, since a view that vanishes uncovers what lies
// behind it; the frame is already in the superview's coordinates. Only a real change sends the
// hook, and only to this view, not to its subviews.
void SetHidden(id self, SEL, BOOL hidden)
{
    if (View(self)->m_Hidden == (hidden != NO))
        return;
    View(self)->m_Hidden = hidden != NO;
    const id superview = View(self)->m_Superview;
    if (superview)
        ObjCSend<void, NSRect>(superview, "setNeedsDisplayInRect:", View(self)->m_Frame);
    ObjCSend<void>(self, hidden ? "viewDidHide" : "viewDidUnhide");
}

void SetAlphaValue(id self, SEL, CGFloat alpha)
{
    View(self)->m_Alpha = alpha;
}

CGFloat AlphaValue(id self, SEL)
{
    return View(self)->m_Alpha;
}

BOOL NoForObject(id, SEL, id)
{
    return NO;
}

// There is at most one rectangle, and the pointer refers to thread-local storage, so it must not
// be kept beyond the drawRect: call. Outside drawing the result is null and 0.
void GetRectsBeingDrawn(id, SEL, const NSRect** rects, NSInteger* count)
{
    if (rects)
        *rects = t_Drawing ? &t_Drawn : nullptr;
    if (count)
        *count = t_Drawing ? 1 : 0;
}

BOOL IsHidden(id self, SEL)
{
    return View(self)->m_Hidden ? YES : NO;
}

// Starts with the view itself and climbs to the root; the first hidden view decides.
BOOL IsHiddenOrHasHiddenAncestor(id self, SEL)
{
    for (id view = self; view; view = View(view)->m_Superview)
        if (View(view)->m_Hidden)
            return YES;
    return NO;
}

// Clips to the bounds first: in a view 100 wide, a rectangle from x 90 with width 30 counts only
// up to 100. An empty remainder is dropped, because a union with it would turn the null rectangle
// into one that needsDisplay reports as dirty. There is a single dirty rectangle, so two small
// areas in opposite corners mark everything between them too.
void SetNeedsDisplayInRect(id self, SEL, NSRect rect)
{
    const NSRect clipped = CGRectIntersection(rect, Bounds(self, nullptr));
    if (CGRectIsNull(clipped) || CGRectIsEmpty(clipped))
        return;
    View(self)->m_Dirty = CGRectUnion(View(self)->m_Dirty, clipped);
}

// YES marks the whole bounds; NO discards what was marked so far, in this view only.
void SetNeedsDisplay(id self, SEL, BOOL needed)
{
    if (needed)
        View(self)->m_Dirty = CGRectUnion(View(self)->m_Dirty, Bounds(self, nullptr));
    else
        View(self)->m_Dirty = CGRectNull;
}

BOOL NeedsDisplay(id self, SEL)
{
    return CGRectIsNull(View(self)->m_Dirty) ? NO : YES;
}

// Marks only this view, but the drawing request goes to the whole window, so other views that are
// waiting there may be drawn along with it.
void Display(id self, SEL)
{
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
    DisplayWindowViews(View(self)->m_Window);
}

void DisplayIfNeeded(id self, SEL)
{
    DisplayWindowViews(View(self)->m_Window);
}

void DrawRect(id, SEL, NSRect)
{
}

// A point of the view in its superview's coordinates (or the window's base coordinates for a view without
// superview).
NSPoint ToSuperview(id view, NSPoint point)
{
    // The y axis is mirrored only when view and superview disagree on their direction; base
    // coordinates count as not flipped. For a frame at (10, 20) of size 100 x 50 whose direction
    // differs from its superview's, the point (0, 0) becomes (10, 70); with equal directions it
    // becomes (10, 20).
    const SView* state = View(view);
    const bool superFlipped = state->m_Superview && Flipped(state->m_Superview);
    const bool flip = Flipped(view) != superFlipped;
    return NSMakePoint(state->m_Frame.origin.x + point.x,
                       flip ? state->m_Frame.origin.y + state->m_Frame.size.height - point.y
                            : state->m_Frame.origin.y + point.y);
}

// The exact inverse of ToSuperview, and the two must change together. For the same mirrored frame,
// (10, 70) gives x = 0 and y = 20 + 50 - 70 = 0.
NSPoint FromSuperview(id view, NSPoint point)
{
    const SView* state = View(view);
    const bool superFlipped = state->m_Superview && Flipped(state->m_Superview);
    const bool flip = Flipped(view) != superFlipped;
    return NSMakePoint(point.x - state->m_Frame.origin.x,
                       flip ? state->m_Frame.origin.y + state->m_Frame.size.height - point.y
                            : point.y - state->m_Frame.origin.y);
}

// Climbs from the view to the root, one frame at a time. The root's frame is taken to be in base
// coordinates.
NSPoint ToBase(id view, NSPoint point)
{
    for (id v = view; v; v = View(v)->m_Superview)
        point = ToSuperview(v, point);
    return point;
}

// The superview links lead only upward, but the conversion has to start at the root. So the chain
// is collected first and then walked in reverse.
NSPoint FromBase(id view, NSPoint point)
{
    std::vector<id> chain;
    for (id v = view; v; v = View(v)->m_Superview)
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = FromSuperview(*it, point);
    return point;
}

// A nil view stands for the window's base coordinates. For an object that is not a view the point
// comes back unchanged, after a message. Nothing checks that both views share a window, and across
// two windows the result has no meaning.
NSPoint ConvertPointFromView(id self, SEL, NSPoint point, id view)
{
    if (view && !CheckedView(view, "-[NSView convertPoint:fromView:]"))
        return point;
    return FromBase(self, view ? ToBase(view, point) : point);
}

NSPoint ConvertPointToView(id self, SEL, NSPoint point, id view)
{
    if (view && !CheckedView(view, "-[NSView convertPoint:toView:]"))
        return point;
    const NSPoint base = ToBase(self, point);
    return view ? FromBase(view, base) : base;
}

// Converts two opposite corners. If the y axis is mirrored, the second one lands below the first
// and the height comes out negative: y 0 to 10 in a flipped view 50 high, placed at 0, maps to 50
// and 40. CGRectStandardize turns that into y 40 with height 10.
NSRect ConvertRectToView(id self, SEL, NSRect rect, id view)
{
    const NSPoint a = ConvertPointToView(self, nullptr, rect.origin, view);
    const NSPoint b = ConvertPointToView(
        self, nullptr, NSMakePoint(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height), view);
    return CGRectStandardize(NSMakeRect(a.x, a.y, b.x - a.x, b.y - a.y));
}

// The point is in the superview's coordinates, not the view's own. The far edges do not belong to
// the frame, so a point on the border of two adjacent views hits just one: with x 0 and width 100,
// 99.5 is inside and 100 is not.
id HitTest(id self, SEL, NSPoint point)
{
    SView* state = View(self);
    if (state->m_Hidden)
        return nil;
    const NSRect frame = state->m_Frame;
    if (point.x < frame.origin.x || point.y < frame.origin.y || point.x >= frame.origin.x + frame.size.width ||
        point.y >= frame.origin.y + frame.size.height)
        return nil;
    const NSPoint local = FromSuperview(self, point);
    // Walked from the end because the last subview is in front. The copy keeps the loop valid if a
    // hitTest: override changes the hierarchy.
    const std::vector<id> subviews = state->m_Subviews;
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
    {
        const id hit = ObjCSend<id, NSPoint>(*it, "hitTest:", local);
        if (hit)
            return hit;
    }
    // No subview claimed the point, so it belongs to this view.
    return self;
}

void SetPostsFrameChangedNotifications(id self, SEL, BOOL posts)
{
    View(self)->m_PostsFrameChanged = posts != NO;
}

BOOL PostsFrameChangedNotifications(id self, SEL)
{
    return View(self)->m_PostsFrameChanged ? YES : NO;
}

// An area is kept once, however often it is added, so one removal is enough and the retain count
// stays balanced.
void AddTrackingArea(id self, SEL, id area)
{
    if (!IsTrackingArea(area))
    {
        Report("-[NSView addTrackingArea:] without a tracking area");
        return;
    }
    std::vector<id>& areas = View(self)->m_TrackingAreas;
    if (std::find(areas.begin(), areas.end(), area) == areas.end())
        areas.push_back(ObjCSend(area, "retain"));
}

void RemoveTrackingArea(id self, SEL, id area)
{
    std::vector<id>& areas = View(self)->m_TrackingAreas;
    const auto found = std::find(areas.begin(), areas.end(), area);
    if (found == areas.end())
        return;
    // Erased before the release, so the list never holds an area that may already be gone.
    areas.erase(found);
    ObjCSend<void>(area, "release");
}

id TrackingAreas(id self, SEL)
{
    const std::vector<id>& areas = View(self)->m_TrackingAreas;
    return ObjCSend(NewArray(areas.data(), areas.size()), "autorelease");
}

// Input a view does not handle goes up the responder chain: superview, then window.
// Key equivalents go to the subviews, front to back, until one handles it.
BOOL PerformKeyEquivalent(id self, SEL, id event)
{
    // The list is copied because a handler may add or remove views while it is being walked.
    const std::vector<id> subviews = View(self)->m_Subviews;
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (ObjCSend<BOOL, id>(*it, "performKeyEquivalent:", event))
            return YES;
    return NO;
}

// Forwards the selector it was called with, which lets this one function serve as the default for
// the names in kInputSelectors. An event that reaches a view with neither superview nor window is
// dropped.
void PassOn(id self, SEL selector, id event)
{
    const id next = View(self)->m_Superview ? View(self)->m_Superview : View(self)->m_Window;
    if (next)
        ObjCSend<void, id>(next, selector, event);
}

// A superview retains its subviews, so a view normally gets here only after it was unlinked, and
// no list of siblings needs updating.
void Dealloc(id self, SEL)
{
    SView* state = View(self);
    if (state)
    {
        ForgetToolTips(self);
        for (id area : state->m_TrackingAreas)
            ObjCSend<void>(area, "release");
        state->m_TrackingAreas.clear();
        // The window holds no reference that would keep the view alive, so it has to forget the
        // view before the memory goes.
        if (state->m_Window)
            ForgetViewInWindow(state->m_Window, self);
        // The list is emptied before the subviews are told, so that code run by their hooks finds
        // none of them here. Each one loses its links upward before the release, because it may be
        // retained elsewhere and live on.
        const std::vector<id> subviews = state->m_Subviews;
        state->m_Subviews.clear();
        for (id subview : subviews)
        {
            View(subview)->m_Superview = nil;
            SetViewWindow(subview, nil);
            ObjCSend<void>(subview, "release");
        }
        delete state;
        View(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

// Returns a copy of the list, so the caller can go through it while areas are added or removed.
// The areas in it are not retained again.
std::vector<id> TrackingAreasOf(id view)
{
    return View(view)->m_TrackingAreas;
}

// The input messages that travel up the responder chain. RegisterNSView gives each of them PassOn
// as its default, so a name added here is forwarded without further code.
const char* const kInputSelectors[] = {"mouseDown:",        "mouseUp:",          "mouseDragged:",
                                       "rightMouseDown:",   "rightMouseUp:",     "rightMouseDragged:",
                                       "otherMouseDown:",   "otherMouseUp:",     "otherMouseDragged:",
                                       "mouseMoved:",       "mouseEntered:",     "mouseExited:",
                                       "scrollWheel:",      "keyDown:",          "keyUp:",
                                       "flagsChanged:"};

// Meant to bracket a drawRect: call: a rectangle before it, null after it. The rectangle is
// copied, so the pointer need not stay valid.
void SetRectBeingDrawn(const NSRect* rect)
{
    t_Drawing = rect != nullptr;
    t_Drawn = rect ? *rect : CGRectNull;
}

bool IsView(id object)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class);
}

// Applies the window to the whole subtree. The old window forgets each view before the pointer to
// it is replaced. Subviews are done first, so viewDidMoveToWindow is sent from the innermost views
// outward, and it is sent only to views whose window really changed.
void SetViewWindow(id view, id window)
{
    SView* state = View(view);
    const bool changed = state->m_Window != window;
    if (changed && state->m_Window)
        ForgetViewInWindow(state->m_Window, view);
    state->m_Window = window;
    // Copied because the hooks run during the recursion may change the list.
    const std::vector<id> subviews = state->m_Subviews;
    for (id subview : subviews)
        SetViewWindow(subview, window);
    if (changed)
        ObjCSend<void>(view, "viewDidMoveToWindow");
}

// Visits a view before its subviews, and those from back to front, so that drawing in this order
// puts the front views on top. The visitor gets the dirty rectangle by reference and can clear it
// once it has been dealt with. Hidden views are visited too; leaving them out is up to the
// visitor.
void VisitViews(id view, const std::function<void(id, NSRect&)>& visit)
{
    SView* state = View(view);
    visit(view, state->m_Dirty);
    const std::vector<id> subviews = state->m_Subviews;
    // An earlier visit may have moved this subview elsewhere, so it is followed only if it still
    // belongs to this view.
    for (id subview : subviews)
        if (View(subview) && View(subview)->m_Superview == view)
            VisitViews(subview, visit);
}

// Nil as the target stands for the window's base coordinates.
NSRect ViewRectToBase(id view, NSRect rect)
{
    return ConvertRectToView(view, nullptr, rect, nil);
}

// Gives drawing code what it needs to place a view in the window. The direction is found by
// converting the points y = 0 and y = 1: the difference is 1 for a view that runs upward and -1
// for a flipped one. A flipped root view at 0, 0 and 50 high gives a base origin of y 50 and
// direction -1.
bool ViewGeometry(id view, NSPoint& baseOrigin, CGFloat& yDirection, NSRect& visibleInBase)
{
    baseOrigin = ToBase(view, NSMakePoint(0, 0));
    yDirection = ToBase(view, NSMakePoint(0, 1)).y - baseOrigin.y;
    visibleInBase = ViewRectToBase(view, Bounds(view, nullptr));
    // Each ancestor's bounds cut off what sticks out of them. The result is false when nothing
    // remains, which tells the caller that there is nothing to draw.
    for (id v = View(view)->m_Superview; v; v = View(v)->m_Superview)
        visibleInBase = CGRectIntersection(visibleInBase, ViewRectToBase(v, Bounds(v, nullptr)));
    return !CGRectIsNull(visibleInBase) && !CGRectIsEmpty(visibleInBase);
}

NSPoint ViewPointToBase(id view, NSPoint point)
{
    return ToBase(view, point);
}

NSPoint ViewPointFromBase(id view, NSPoint point)
{
    return FromBase(view, point);
}

// Creates the notification name first, then the class. The instance variable must be added before
// the class is registered and its offset read afterwards; until s_Class and s_StateOffset are set
// at the end, IsView and View() cannot be used.
void RegisterNSView()
{
    NSViewFrameDidChangeNotification = static_cast<NSString*>(NewString("NSViewFrameDidChangeNotification"));
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSView", 0);
    if (!cls)
    {
        Report("the class NSView could not be created");
        return;
    }
    AddIvar<void*>(cls, "_viewState", "^v");
    const char* rectVoid = "v@:" COCOA_STANDIN_RECT_ENCODING;
    class_addMethod(cls, sel_registerName("initWithFrame:"), ObjCMethod(InitWithFrame),
                    "@@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("frame"), ObjCMethod(Frame), COCOA_STANDIN_RECT_ENCODING "@:");
    class_addMethod(cls, sel_registerName("bounds"), ObjCMethod(Bounds), COCOA_STANDIN_RECT_ENCODING "@:");
    class_addMethod(cls, sel_registerName("setFrame:"), ObjCMethod(SetFrame), rectVoid);
    class_addMethod(cls, sel_registerName("setFrameOrigin:"), ObjCMethod(SetFrameOrigin),
                    "v@:" COCOA_STANDIN_POINT_ENCODING);
    class_addMethod(cls, sel_registerName("setFrameSize:"), ObjCMethod(SetFrameSize),
                    "v@:" COCOA_STANDIN_SIZE_ENCODING);
    class_addMethod(cls, sel_registerName("superview"), ObjCMethod(Superview), "@@:");
    class_addMethod(cls, sel_registerName("setAutoresizesSubviews:"), ObjCMethod(SetAutoresizesSubviews), "v@:C");
    class_addMethod(cls, sel_registerName("autoresizesSubviews"), ObjCMethod(AutoresizesSubviews), "C@:");
    class_addMethod(cls, sel_registerName("subviews"), ObjCMethod(Subviews), "@@:");
    class_addMethod(cls, sel_registerName("window"), ObjCMethod(Window), "@@:");
    class_addMethod(cls, sel_registerName("addSubview:"), ObjCMethod(AddSubview), "v@:@");
    class_addMethod(cls, sel_registerName("addSubview:positioned:relativeTo:"), ObjCMethod(AddSubviewPositioned),
                    "v@:@l@");
    class_addMethod(cls, sel_registerName("removeFromSuperview"), ObjCMethod(RemoveFromSuperview), "v@:");
    // The NO answers here are defaults for subclasses to override; a plain view is neither flipped
    // nor opaque and does not accept the focus.
    class_addMethod(cls, sel_registerName("isFlipped"), ObjCMethod(No), "C@:");
    class_addMethod(cls, sel_registerName("isOpaque"), ObjCMethod(No), "C@:");
    class_addMethod(cls, sel_registerName("setHidden:"), ObjCMethod(SetHidden), "v@:C");
    class_addMethod(cls, sel_registerName("isHidden"), ObjCMethod(IsHidden), "C@:");
    class_addMethod(cls, sel_registerName("isHiddenOrHasHiddenAncestor"), ObjCMethod(IsHiddenOrHasHiddenAncestor),
                    "C@:");
    class_addMethod(cls, sel_registerName("setNeedsDisplay:"), ObjCMethod(SetNeedsDisplay), "v@:C");
    class_addMethod(cls, sel_registerName("setNeedsDisplayInRect:"), ObjCMethod(SetNeedsDisplayInRect), rectVoid);
    class_addMethod(cls, sel_registerName("needsDisplay"), ObjCMethod(NeedsDisplay), "C@:");
    class_addMethod(cls, sel_registerName("display"), ObjCMethod(Display), "v@:");
    class_addMethod(cls, sel_registerName("displayIfNeeded"), ObjCMethod(DisplayIfNeeded), "v@:");
    class_addMethod(cls, sel_registerName("drawRect:"), ObjCMethod(DrawRect), rectVoid);
    class_addMethod(cls, sel_registerName("lockFocus"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("unlockFocus"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("hitTest:"), ObjCMethod(HitTest), "@@:" COCOA_STANDIN_POINT_ENCODING);
    class_addMethod(cls, sel_registerName("convertPoint:fromView:"), ObjCMethod(ConvertPointFromView),
                    COCOA_STANDIN_POINT_ENCODING "@:" COCOA_STANDIN_POINT_ENCODING "@");
    class_addMethod(cls, sel_registerName("convertPoint:toView:"), ObjCMethod(ConvertPointToView),
                    COCOA_STANDIN_POINT_ENCODING "@:" COCOA_STANDIN_POINT_ENCODING "@");
    class_addMethod(cls, sel_registerName("convertRect:toView:"), ObjCMethod(ConvertRectToView),
                    COCOA_STANDIN_RECT_ENCODING "@:" COCOA_STANDIN_RECT_ENCODING "@");
    class_addMethod(cls, sel_registerName("viewDidMoveToWindow"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("willRemoveSubview:"), ObjCMethod(NothingForObject), "v@:@");
    class_addMethod(cls, sel_registerName("viewDidHide"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("viewDidUnhide"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("setAlphaValue:"), ObjCMethod(SetAlphaValue), "v@:d");
    class_addMethod(cls, sel_registerName("alphaValue"), ObjCMethod(AlphaValue), "d@:");
    class_addMethod(cls, sel_registerName("canBecomeKeyView"), ObjCMethod(No), "C@:");
    class_addMethod(cls, sel_registerName("acceptsFirstMouse:"), ObjCMethod(NoForObject), "C@:@");
    class_addMethod(cls, sel_registerName("getRectsBeingDrawn:count:"), ObjCMethod(GetRectsBeingDrawn), "v@:^^v^q");
    class_addMethod(cls, sel_registerName("acceptsFirstResponder"), ObjCMethod(No), "C@:");
    class_addMethod(cls, sel_registerName("becomeFirstResponder"), ObjCMethod(Yes), "C@:");
    class_addMethod(cls, sel_registerName("resignFirstResponder"), ObjCMethod(Yes), "C@:");
    class_addMethod(cls, sel_registerName("setPostsFrameChangedNotifications:"),
                    ObjCMethod(SetPostsFrameChangedNotifications), "v@:C");
    class_addMethod(cls, sel_registerName("postsFrameChangedNotifications"),
                    ObjCMethod(PostsFrameChangedNotifications), "C@:");
    class_addMethod(cls, sel_registerName("addTrackingArea:"), ObjCMethod(AddTrackingArea), "v@:@");
    class_addMethod(cls, sel_registerName("removeTrackingArea:"), ObjCMethod(RemoveTrackingArea), "v@:@");
    class_addMethod(cls, sel_registerName("trackingAreas"), ObjCMethod(TrackingAreas), "@@:");
    // Added in a loop over the shared table, with one implementation for all of these selectors.
    for (const char* selector : kInputSelectors)
        class_addMethod(cls, sel_registerName(selector), ObjCMethod(PassOn), "v@:@");
    AddToolTipMethods(cls);
    class_addMethod(cls, sel_registerName("performKeyEquivalent:"), ObjCMethod(PerformKeyEquivalent), "C@:@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_viewState");
}

} // namespace CocoaStandIn
