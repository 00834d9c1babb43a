/*
 * Turns calls on native window handles into AppKit messages and converts between the framework's
 * coordinates (y down) and Cocoa's (y up). The geometry, visibility, title and parent functions
 * filter the handle through AsNSWindow first and stop when it gives nil; the set-up, modal, event
 * and observer functions send their message directly, so their callers must already hold a window.
 * Positions pass through GetMainScreen, which serves as the reference for both directions. A
 * window comes from CreateWindowOfClass and then goes through FinishWindowSetUp. No state is kept
 * here: what is set lives in the window or in the notification centre.
 */
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>
#include <CocoaStandIn/MessageSend.h>
#include <CoreGraphics/CGWindowLevel.h>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

NSRect Frame(id window)
{
    return ObjCSend<NSRect>(window, "frame");
}

} // namespace

Core::C2DSize GetWindowSize(id window)
{
    if (!(window = AsNSWindow(window)))
        return Core::C2DSize();
    const NSRect frame = Frame(window);
    return Core::C2DSize(RoundToInt(frame.size.width), RoundToInt(frame.size.height));
}

void SetWindowSize(id window, const Core::C2DSize& size)
{
    if (!(window = AsNSWindow(window)))
        return;
    // A Cocoa frame has its origin at the bottom left, so a new height alone would move the top
    // edge. With origin y 100 and height 300 the top is 400; for a new height of 200 the origin
    // becomes 100 + 300 - 200 = 200, and the top is 400 again.
    const NSRect old = Frame(window);
    // The top edge stays, also for a window that had no height.
    const NSRect frame = NSMakeRect(old.origin.x, old.origin.y + old.size.height - size.GetHeight(),
                                    size.GetWidth(), size.GetHeight());
    ObjCSend<void, NSRect, BOOL>(window, "setFrame:display:", frame, YES);
}

void MoveWindowBy(id window, const Core::C2DVector& offset)
{
    if (!(window = AsNSWindow(window)))
        return;
    const NSRect frame = Frame(window);
    // Only dy changes sign, because Cocoa's y grows upwards: an offset of (5, 10) takes the origin
    // (50, 200) to (55, 190), which is lower on the screen.
    ObjCSend<void, NSPoint>(window, "setFrameOrigin:",
                            NSMakePoint(frame.origin.x + offset.GetDX(), frame.origin.y - offset.GetDY()));
}

void SetWindowTopLeft(id window, const Core::C2DPoint& point)
{
    if (!(window = AsNSWindow(window)))
        return;
    // The top edge of the row y lies one unit above the row's own Cocoa coordinate, so that the window's top
    // row is the row y (GetWindowPosition answers the point again).
    const NSPoint topLeft = PointToCocoa(GetMainScreen(), point);
    ObjCSend<void, NSPoint>(window, "setFrameTopLeftPoint:", NSMakePoint(topLeft.x, topLeft.y + 1));
}

Core::C2DPoint GetWindowPosition(id window)
{
    // The window's own origin is the point to convert. When the handle is no window, the default
    // point is returned unconverted.
    Core::C2DPoint point;
    if ((window = AsNSWindow(window)))
        WindowToScreen(window, point);
    return point;
}

Core::C2DSize GetWindowClientSize(id window)
{
    if (!(window = AsNSWindow(window)))
        return Core::C2DSize();
    // The window itself works out its content area, since the title bar and borders depend on its
    // style.
    const NSRect content = ObjCSend<NSRect, NSRect>(window, "contentRectForFrameRect:", Frame(window));
    return Core::C2DSize(RoundToInt(content.size.width), RoundToInt(content.size.height));
}

Core::C2DRectangle GetWindowClientRect(id window)
{
    if (!(window = AsNSWindow(window)))
        return Core::C2DRectangle();
    // Same content area as in GetWindowClientSize, but its position is kept and then flipped
    // against the main screen.
    const NSRect content = ObjCSend<NSRect, NSRect>(window, "contentRectForFrameRect:", Frame(window));
    return RectFromCocoa(GetMainScreen(), content);
}

void ShowWindow(id window, bool show)
{
    if ((window = AsNSWindow(window)))
        ObjCSend<void, id>(window, show ? "orderFront:" : "orderOut:", nil);
}

void CloseWindow(id window)
{
    if (!(window = AsNSWindow(window)))
        return;
    CAutoreleasePoolScope pool;
    // The parent is told before the close, because a window set up by FinishWindowSetUp is
    // released by closing and may no longer exist afterwards.
    const id parent = ObjCSend(window, "parentWindow");
    if (parent)
        ObjCSend<void, id>(parent, "removeChildWindow:", window);
    ObjCSend<void>(window, "close");
}

void ActivateWindow(id window)
{
    if ((window = AsNSWindow(window)))
        ObjCSend<void, id>(window, "makeKeyAndOrderFront:", nil);
}

void ShowWindowOnTop(id window)
{
    if (!(window = AsNSWindow(window)))
        return;
    // The level is raised before the window is ordered, so that it comes to the front among
    // windows of the screen saver level and not of its former one.
    ObjCSend<void, NSInteger>(window, "setLevel:", CGWindowLevelForKey(kCGScreenSaverWindowLevelKey));
    ObjCSend<void, id>(window, "makeKeyAndOrderFront:", nil);
}

void MakeKeyWindow(id window)
{
    if ((window = AsNSWindow(window)))
        ObjCSend<void>(window, "makeKeyWindow");
}

bool IsKeyWindow(id window)
{
    // The filtered handle replaces the argument inside the condition, so isKeyWindow is sent only
    // when the handle passed the check.
    return (window = AsNSWindow(window)) && ObjCSend<BOOL>(window, "isKeyWindow");
}

void SetWindowAlpha(id window, float alpha)
{
    if ((window = AsNSWindow(window)))
        ObjCSend<void, CGFloat>(window, "setAlphaValue:", alpha);
}

bool IsWindowVisible(id window)
{
    return (window = AsNSWindow(window)) && ObjCSend<BOOL>(window, "isVisible");
}

bool IsWindowOpaque(id window)
{
    // Looks at the alpha value alone and compares exactly: 0.99 already counts as not opaque.
    return (window = AsNSWindow(window)) && ObjCSend<CGFloat>(window, "alphaValue") == 1.0;
}

void SetWindowTitle(id window, const char* title)
{
    if (!(window = AsNSWindow(window)))
        return;
    CAutoreleasePoolScope pool;
    // MakeNSString hands over a reference of our own, which is given back once the window has its
    // title.
    const id text = MakeNSString(title);
    ObjCSend<void, id>(window, "setTitle:", text);
    ObjCSend<void>(text, "release");
}

void GetWindowTitle(id window, Core::CCharString& title)
{
    // Cleared before the check, so that a handle that is no window gives an empty title and not
    // the caller's old text.
    title.Clear();
    if (!(window = AsNSWindow(window)))
        return;
    const char* text = ObjCSend<const char*>(ObjCSend(window, "title"), "UTF8String");
    title = text ? text : "";
}

id GetWindowOwner(id window)
{
    if (!(window = AsNSWindow(window)))
        return nil;
    // The owner is asked for by selector, so this code needs no knowledge of the window's class.
    // When the window answers the selector its result is final: a nil owner does not fall back to
    // the parent window.
    const SEL owning = sel_registerName("CWindowBase_GetOwningWindow");
    if (ObjCSend<BOOL, SEL>(window, "respondsToSelector:", owning))
        return ObjCSend<id, SEL>(window, "performSelector:", owning);
    return ObjCSend(window, "parentWindow");
}

void SetWindowParent(id window, id parent)
{
    if (!(window = AsNSWindow(window)))
        return;
    // The old parent is left first, whatever the new one is. A new parent that is nil or no window
    // therefore still detaches the window, and the function ends there.
    const id current = ObjCSend(window, "parentWindow");
    if (current)
        ObjCSend<void, id>(current, "removeChildWindow:", window);
    if (!(parent = AsNSWindow(parent)))
        return;
    ObjCSend<void, id, NSWindowOrderingMode>(parent, "addChildWindow:ordered:", window, NSWindowAbove);
    // Read after the window has been attached; the level is only ever raised here, so a window
    // already above its parent's level keeps its own.
    const NSInteger level = ObjCSend<NSInteger>(parent, "level");
    if (ObjCSend<NSInteger>(window, "level") < level)
        ObjCSend<void, NSInteger>(window, "setLevel:", level);
}

id GetKeyWindow()
{
    return ObjCSend(ObjCSend(objc_getClass("NSApplication"), "sharedApplication"), "keyWindow");
}

void ScreenToWindow(id window, Core::C2DPoint& point)
{
    if (!(window = AsNSWindow(window)))
        return;
    // Two steps: the framework's screen point becomes a Cocoa screen point, then Cocoa moves it
    // into the window's base coordinates, which are flipped against the window's height.
    // WindowToScreen takes the same steps backwards, so the two must change together.
    const NSPoint screen = PointToCocoa(GetMainScreen(), point);
    point = PointFromCocoa(window, ObjCSend<NSPoint, NSPoint>(window, "convertScreenToBase:", screen));
}

void WindowToScreen(id window, Core::C2DPoint& point)
{
    if (!(window = AsNSWindow(window)))
        return;
    // The flip inside the window comes first, because convertBaseToScreen: expects base
    // coordinates with y up.
    const NSPoint base = PointToCocoa(window, point);
    point = PointFromCocoa(GetMainScreen(), ObjCSend<NSPoint, NSPoint>(window, "convertBaseToScreen:", base));
}

id GetMainScreen()
{
    CAutoreleasePoolScope pool;
    // The first entry of the list is the screen whose corner is the origin of Cocoa's screen
    // coordinates. NSScreen's mainScreen would follow the keyboard focus instead, and conversions
    // would shift with it. The count is tested because objectAtIndex: raises an exception on an
    // empty list.
    const id screens = ObjCSend(objc_getClass("NSScreen"), "screens");
    return ObjCSend<NSUInteger>(screens, "count") > 0 ? ObjCSend<id, NSUInteger>(screens, "objectAtIndex:", 0) : nil;
}

NSRect GetMainScreenFrame()
{
    return ObjCSend<NSRect>(GetMainScreen(), "frame");
}

Core::C2DRectangle GetMainScreenRect()
{
    const NSRect frame = GetMainScreenFrame();
    return Core::C2DRectangle(TruncateToInt(frame.origin.x), TruncateToInt(frame.origin.y),
                              RoundToInt(frame.size.width), RoundToInt(frame.size.height));
}

id GetWindowContentView(id window)
{
    // Only nil is caught here; the caller must pass a real window.
    return window ? ObjCSend(window, "contentView") : nil;
}

void SetWindowContentView(id window, id view)
{
    if (!window || !(view = AsNSView(view)))
        return;
    // The size is read before the view is installed, since setContentView: resizes the view to the
    // window's present content area. A 400 x 300 view put into a 100 x 100 window would otherwise
    // report 100 x 100, and the window would not grow to fit it.
    const NSSize size = ObjCSend<NSRect>(view, "frame").size;
    ObjCSend<void, id>(window, "setContentView:", view);
    ObjCSend<void, NSSize>(window, "setContentSize:", size);
}

id CreateWindowOfClass(Class cls, Class baseClass, const Core::C2DRectangle& frame, unsigned long styleMask)
{
    // The initialiser wants a content rectangle while the caller gives the outer frame, so the
    // frame is converted and then reduced by the borders of the style mask.
    const NSRect cocoaFrame = RectToCocoa(GetMainScreen(), frame);
    const NSRect content = ObjCSend<NSRect, NSRect, NSUInteger>(baseClass, "contentRectForFrameRect:styleMask:",
                                                                cocoaFrame, styleMask);
    // The alloc reference passes to the caller. Deferred creation (YES) leaves the window device
    // to be made when the window is first ordered in.
    const id window = ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        ObjCSend(cls, "alloc"), "initWithContentRect:styleMask:backing:defer:", content, styleMask,
        NSBackingStoreBuffered, YES);
    if (window)
        ObjCSend<void, BOOL>(window, "setAutorecalculatesKeyViewLoop:", YES);
    return window;
}

void FinishWindowSetUp(id window)
{
    // From here on closing releases the window once, so the holder must not release that same
    // reference again.
    ObjCSend<void, BOOL>(window, "setReleasedWhenClosed:", YES);
    ObjCSend<void>(window, "recalculateKeyViewLoop");
}

void HideZoomAndMinimizeButtons(id window)
{
    // These are AppKit's button numbers, zoom 2 and minimise 1. A window whose style lacks a
    // button answers nil, and the message to nil does nothing.
    for (NSUInteger button : {2u, 1u})
        ObjCSend<void, BOOL>(ObjCSend<id, NSUInteger>(window, "standardWindowButton:", button), "setHidden:", YES);
}

void CenterWindow(id window)
{
    ObjCSend<void>(window, "center");
}

void RunModalWindow(id window)
{
    // The extra reference keeps the window valid if it is closed, and thereby released, while the
    // session runs. The call returns only when the session has ended, for example through
    // StopModal.
    const id kept = ObjCSend(window, "retain");
    ObjCSend<NSInteger, id>(NSApp, "runModalForWindow:", kept);
    ObjCSend<void>(kept, "release");
}

void StopModal()
{
    ObjCSend<void>(NSApp, "stopModal");
}

void SendEventToWindow(id window, NSEvent* event)
{
    ObjCSend<void, id>(window, "sendEvent:", event);
}

namespace {

NSString* NotificationName(EWindowNotification notification)
{
    switch (notification)
    {
    case kWindowDidResize:
        return NSWindowDidResizeNotification;
    case kWindowDidMove:
        return NSWindowDidMoveNotification;
    case kWindowWillClose:
        return NSWindowWillCloseNotification;
    }
    // Reached only by a value outside the enumeration. The notification centre takes a nil name to
    // mean notifications of any name, so new enumerators need a case above.
    return nullptr;
}

} // namespace

void AddWindowObserver(id observer, const char* selector, EWindowNotification notification, id window)
{
    // The centre does not retain the observer, so each registration should be undone with
    // RemoveWindowObserver, using the same notification and window, before the observer goes away.
    // A nil window would match the notification from any window.
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    ObjCSend<void, id, SEL, id, id>(center, "addObserver:selector:name:object:", observer,
                                    sel_registerName(selector), NotificationName(notification), window);
}

void RemoveWindowObserver(id observer, EWindowNotification notification, id window)
{
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    ObjCSend<void, id, id, id>(center, "removeObserver:name:object:", observer, NotificationName(notification), window);
}

void RaiseWindowLevel(id window, id other)
{
    // With the other window at level 3, a window at 0 rises to 3 and one at 5 stays at 5.
    const NSInteger level = ObjCSend<NSInteger>(other, "level");
    if (ObjCSend<NSInteger>(window, "level") < level)
        ObjCSend<void, NSInteger>(window, "setLevel:", level);
}

id GetParentWindowOf(id window)
{
    return window ? ObjCSend(window, "parentWindow") : nil;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
