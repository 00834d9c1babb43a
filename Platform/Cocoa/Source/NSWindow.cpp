/*
 * Builds the NSWindow class at run time out of C++ functions, with each window's state in an
 * SWindow reached through an instance variable. A window pairs a bitmap of its content area, into
 * which its views draw, with a Carbon window that is kept in step with its frame, title and
 * ordering. Events enter through SendEvent, which picks the receiving view and feeds the tracking
 * areas; frame changes meet in setFrame:display:. RegisterNSWindow has to run before a window is
 * made, since it sets the class and the offset that the rest relies on. The extern "C" functions
 * read the pixels out or attach an outside backing.
 */
#include "AppKit/NSWindow.h"
#include "CocoaStandIn/Windows.h"
#include "StandIn.h"

#include <Carbon/MacWindows.h>
#include <CoreGraphics/CoreGraphics.h>
#include <CoreGraphicsStandIn/StandIn.h>
#include "AppKit/NSEvent.h"
#include "AppKit/NSTrackingArea.h"
#include "CocoaStandIn/Events.h"

#include <string>

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {
// These stay null until RegisterNSWindow fills them, so code that observes them has to run after
// it.
NSString* NSWindowDidResizeNotification = nullptr;
NSString* NSWindowDidMoveNotification = nullptr;
NSString* NSWindowWillCloseNotification = nullptr;
NSString* NSWindowDidUpdateNotification = nullptr;
}

namespace CocoaStandIn {

namespace {

// The title bar is the whole difference between frame and content: there are no side or bottom
// borders, so both rectangles share origin and width.
const CGFloat kTitleBarHeight = 22;
// All four bytes are equal, so this is opaque white in whatever order the channels lie.
const uint32_t kBackground = 0xFFFFFFFFu;

// State of one window, allocated by the initializer and deleted in Dealloc. The retain notes on
// the fields matter: Dealloc releases the retained ones, and the others have to be cleared by
// whoever ends the object they point at.
struct SWindow
{
    NSRect m_Frame = CGRectZero;
    NSUInteger m_Style = 0;
    id m_ContentView = nil; // retained
    id m_Title = nil;       // retained
    bool m_Visible = false;
    CGFloat m_Alpha = 1;
    NSInteger m_Level = 0;
    id m_Parent = nil;             // not retained
    std::vector<id> m_Children;    // not retained
    id m_FirstResponder = nil;     // not retained; nil stands for the window itself
    // Starts as true, so unless it is changed, closing a window also gives up one reference held
    // by its creator.
    bool m_ReleasedWhenClosed = true;
    bool m_AutorecalculatesKeyViewLoop = false;
    id m_Buttons[3] = {nil, nil, nil}; // close, miniaturise, zoom of a titled window; retained
    id m_MouseView = nil;          // retained from a press to its release
    id m_DefaultButtonCell = nil;  // retained
    std::vector<id> m_Inside;      // tracking areas under the pointer, retained
    // One 32-bit value per pixel with alpha in the top byte, top row first, m_Width values to a
    // row and no padding between rows.
    std::vector<uint32_t> m_Pixels;
    size_t m_Width = 0;
    size_t m_Height = 0;
    // The Carbon face of the window: made with the window, or adopted by -initWithWindowRef: (one reference,
    // given back at deallocation).
    WindowRef m_WindowRef = nullptr;
    bool m_AdoptedWindowRef = false;
    NSInteger m_Number = 0;
    bool m_HasShadow = true;
    bool m_ExcludedFromWindowsMenu = false;
    // m_Changed is called with a rectangle in bitmap coordinates (y down) after pixels change,
    // m_Gone when the window is deallocated; both get m_Info back.
    CocoaStandInWindowBacking m_Backing = {nullptr, nullptr, nullptr}; // an outside backing, if any
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;
// Not retained: ResignKey and Dealloc clear it, so it does not outlive the window.
id s_KeyWindow = nil;
// Not retained either, or no window would ever reach Dealloc, which is where a window leaves the
// list.
std::vector<id> s_Windows; // every window alive, oldest first
NSInteger s_LastNumber = 0;

// Returns a reference to the stored pointer, so the initializer and Dealloc can set it through
// this call. The pointer is null before initialization and after Dealloc has cleaned up, which is
// why functions called from outside test it as well as the class.
SWindow*& Window(id self)
{
    return StateOf<SWindow>(self, s_StateOffset);
}

// The origin stays, because y runs up and the title bar lies at the top. The height stops at 0: a
// titled frame 10 high gives a content height of 0, not -12.
NSRect ContentRectForFrameRect(NSRect frame, NSUInteger style)
{
    if (style & NSTitledWindowMask)
        frame.size.height = std::max<CGFloat>(0, frame.size.height - kTitleBarHeight);
    return frame;
}

// Adds the title bar back: a titled window with content 100 high has a frame 122 high at the same
// origin.
NSRect FrameRectForContentRect(NSRect content, NSUInteger style)
{
    if (style & NSTitledWindowMask)
        content.size.height += kTitleBarHeight;
    return content;
}

// The content rectangle in the Carbon face's global coordinates (top left of the main screen, y down).
Rect CarbonBounds(NSRect frame, NSUInteger style)
{
    const NSRect content = ContentRectForFrameRect(frame, style);
    const CGFloat screenHeight = ObjCSend<NSRect>(ObjCSend(objc_getClass("NSScreen"), "mainScreen"), "frame").size.height;
    // Carbon rectangles hold 16-bit values. Clamping pins a coordinate of 40000 to 32767, where a
    // plain cast would wrap it to a negative one.
    auto clamp = [](CGFloat v) { return static_cast<short>(std::max<CGFloat>(-32768, std::min<CGFloat>(32767, std::lround(v)))); };
    // Flips the axis: on a screen 900 high, content at y 100 with height 200 has its top at 600
    // and its bottom at 800.
    const CGFloat top = screenHeight - (content.origin.y + content.size.height);
    return Rect{clamp(top), clamp(content.origin.x), clamp(top + content.size.height),
                clamp(content.origin.x + content.size.width)};
}

// Copies the Cocoa frame to the Carbon window. The Cocoa side leads here, so m_Frame has to be up
// to date before the call.
void SyncCarbonBounds(id self)
{
    SWindow* window = Window(self);
    const Rect bounds = CarbonBounds(window->m_Frame, window->m_Style);
    SetWindowBounds(window->m_WindowRef, kWindowContentRgn, &bounds);
}

// Rounds to whole pixels. Zero, negative and NaN sizes fail the first comparison and sizes from a
// million up fail the second; all of them give 0 and so an empty bitmap, and the conversion to
// size_t stays in range.
size_t PixelExtent(CGFloat value)
{
    return value > 0 && value < 1e6 ? static_cast<size_t>(std::lround(value)) : 0;
}

// Sizes the backing bitmap to the content area; its pixels are cleared and the content view is to be drawn.
void ResizeBacking(id self)
{
    SWindow* window = Window(self);
    const NSRect content = ContentRectForFrameRect(window->m_Frame, window->m_Style);
    window->m_Width = PixelExtent(content.size.width);
    window->m_Height = PixelExtent(content.size.height);
    // Earlier pixels are dropped, not scaled. The storage may move as well, so a pointer or
    // drawing context made over the old pixels must not be used after this.
    window->m_Pixels.assign(window->m_Width * window->m_Height, kBackground);
    if (window->m_ContentView)
        ObjCSend<void, BOOL>(window->m_ContentView, "setNeedsDisplay:", YES);
    // The whole area is reported, since every pixel was just reset. After a shrink to nothing the
    // reported size is 0 by 0, which tells the backing that no pixels are left.
    if (window->m_Backing.m_Changed)
        window->m_Backing.m_Changed(window->m_Backing.m_Info, 0, 0, int(window->m_Width), int(window->m_Height));
}

void Post(id self, id name)
{
    ObjCSend<void, id, id>(ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter"),
                           "postNotificationName:object:", name, self);
}

NSRect ClassContentRect(id, SEL, NSRect frame, NSUInteger style)
{
    return ContentRectForFrameRect(frame, style);
}

NSRect ClassFrameRect(id, SEL, NSRect content, NSUInteger style)
{
    return FrameRectForContentRect(content, style);
}

NSRect ContentRect(id self, SEL, NSRect frame)
{
    return ContentRectForFrameRect(frame, Window(self)->m_Style);
}

NSRect FrameRect(id self, SEL, NSRect content)
{
    return FrameRectForContentRect(content, Window(self)->m_Style);
}

// The other initializers end up here. The backing and defer arguments have no effect. The state is
// stored in the object first, because ResizeBacking reads frame, style and content view back
// through Window(self); the frame in turn has to be computed before it is called.
id InitWithContentRect(id self, SEL, NSRect content, NSUInteger style, NSUInteger, BOOL)
{
    SWindow* window = new SWindow;
    Window(self) = window;
    window->m_Style = style;
    window->m_Frame = FrameRectForContentRect(content, style);
    window->m_Title = NewString("");
    // The buttons are plain views that are not put into the content view's tree, so they are
    // neither drawn nor hit; they exist for standardWindowButton: to return. Without a title bar
    // the three entries stay nil.
    if (style & NSTitledWindowMask)
        for (id& button : window->m_Buttons)
            button = ObjCSend<id, NSRect>(ObjCSend(objc_getClass("NSView"), "alloc"), "initWithFrame:",
                                          NSMakeRect(0, 0, 14, 14));
    const id view = ObjCSend(objc_getClass("NSView"), "alloc");
    window->m_ContentView =
        ObjCSend<id, NSRect>(view, "initWithFrame:", NSMakeRect(0, 0, content.size.width, content.size.height));
    SetViewWindow(window->m_ContentView, self);
    ResizeBacking(self);
    const Rect bounds = CarbonBounds(window->m_Frame, style);
    // The Carbon window gets the content rectangle, not the frame, in line with the
    // kWindowContentRgn used in SyncCarbonBounds. It is shown by OrderFront, not here.
    CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window->m_WindowRef);
    // Counting before use makes the first window number 1; numbers are not reused when windows go.
    window->m_Number = ++s_LastNumber;
    s_Windows.push_back(self);
    return self;
}

// A borderless window over the Carbon window, which it takes over (the caller's reference goes to the window),
// with the Carbon window's bounds, title and visibility.
id InitWithWindowRef(id self, SEL selector, WindowRef carbon)
{
    if (!IsValidWindowPtr(carbon))
    {
        Report("-[NSWindow initWithWindowRef:] with an invalid window");
        // A failing initializer has to consume the reference from alloc. Dealloc copes with this
        // object, although it has no SWindow yet.
        ObjCSend<void>(self, "release");
        return nil;
    }
    Rect bounds;
    GetWindowBounds(carbon, kWindowContentRgn, &bounds);
    const CGFloat screenHeight = ObjCSend<NSRect>(ObjCSend(objc_getClass("NSScreen"), "mainScreen"), "frame").size.height;
    // Carbon's y runs down from the top of the screen: on a screen 900 high, bounds with top 100
    // and bottom 300 become y 600 and height 200.
    const NSRect content = NSMakeRect(bounds.left, screenHeight - bounds.bottom, bounds.right - bounds.left,
                                      bounds.bottom - bounds.top);
    InitWithContentRect(self, selector, content, NSBorderlessWindowMask, NSBackingStoreBuffered, NO);
    SWindow* window = Window(self);
    // InitWithContentRect has just made a Carbon window of its own. It is disposed of before the
    // pointer is overwritten, or it would leak.
    DisposeWindow(window->m_WindowRef);
    window->m_WindowRef = carbon;
    // Makes Dealloc give back one reference with CFRelease instead of disposing of the window.
    window->m_AdoptedWindowRef = true;
    window->m_Visible = IsWindowVisible(carbon);
    CFStringRef title = nullptr;
    if (CopyWindowTitleAsCFString(carbon, &title) == noErr && title)
    {
        const id text = NewString(CFStringGetCStringPtr(title, kCFStringEncodingUTF8));
        // Without a text the empty title made by InitWithContentRect stays, so m_Title remains
        // set.
        if (text)
        {
            ObjCSend<void>(window->m_Title, "release");
            window->m_Title = text;
        }
        CFRelease(title);
    }
    return self;
}

// One pass of the event loop over the window: it posts NSWindowDidUpdateNotification.
void Update(id self, SEL)
{
    Post(self, NSWindowDidUpdateNotification);
}

WindowRef WindowRefMethod(id self, SEL)
{
    return Window(self)->m_WindowRef;
}

NSInteger WindowNumber(id self, SEL)
{
    return Window(self)->m_Number;
}

void SetHasShadow(id self, SEL, BOOL shadow)
{
    Window(self)->m_HasShadow = shadow != NO;
}

BOOL HasShadow(id self, SEL)
{
    return Window(self)->m_HasShadow ? YES : NO;
}

void SetExcludedFromWindowsMenu(id self, SEL, BOOL excluded)
{
    Window(self)->m_ExcludedFromWindowsMenu = excluded != NO;
}

BOOL IsExcludedFromWindowsMenu(id self, SEL)
{
    return Window(self)->m_ExcludedFromWindowsMenu ? YES : NO;
}

// Asks for an empty content area with a title bar, so the frame comes out 0 wide and 22 high and
// the bitmap is empty until the window is resized.
id Init(id self, SEL selector)
{
    return InitWithContentRect(self, selector, CGRectZero, NSTitledWindowMask, NSBackingStoreBuffered, YES);
}

NSRect Frame(id self, SEL)
{
    return Window(self)->m_Frame;
}

NSUInteger StyleMask(id self, SEL)
{
    return Window(self)->m_Style;
}

// The other frame setters come through here by message, so a subclass that overrides
// setFrame:display: sees their changes too. The order counts: the frame is stored before
// ResizeBacking reads it, the content view is resized before it draws, and the notifications come
// last, when view, bitmap and Carbon window agree.
void SetFrameDisplay(id self, SEL, NSRect frame, BOOL display)
{
    SWindow* window = Window(self);
    const NSRect old = window->m_Frame;
    window->m_Frame = frame;
    // Size and origin are compared apart, and exactly. Moving a window from x 0 to x 10 posts the
    // move alone and keeps the pixels; a change of both posts the resize first, then the move. An
    // unchanged frame posts nothing.
    const bool resized = old.size.width != frame.size.width || old.size.height != frame.size.height;
    const bool moved = old.origin.x != frame.origin.x || old.origin.y != frame.origin.y;
    if (resized)
    {
        const NSRect content = ContentRectForFrameRect(frame, window->m_Style);
        ObjCSend<void, NSSize>(window->m_ContentView, "setFrameSize:", content.size);
        ResizeBacking(self);
    }
    if (display)
        ObjCSend<void>(self, "displayIfNeeded");
    if (resized || moved)
        SyncCarbonBounds(self);
    if (resized)
        Post(self, NSWindowDidResizeNotification);
    if (moved)
        Post(self, NSWindowDidMoveNotification);
}

void SetFrameOrigin(id self, SEL, NSPoint origin)
{
    NSRect frame = Window(self)->m_Frame;
    frame.origin = origin;
    ObjCSend<void, NSRect, BOOL>(self, "setFrame:display:", frame, NO);
}

// The stored origin is the bottom left corner, so the height is taken off: a top left at y 500
// with a frame 122 high gives an origin at y 378.
void SetFrameTopLeftPoint(id self, SEL, NSPoint point)
{
    NSRect frame = Window(self)->m_Frame;
    frame.origin = NSMakePoint(point.x, point.y - frame.size.height);
    ObjCSend<void, NSRect, BOOL>(self, "setFrame:display:", frame, NO);
}

void SetContentSize(id self, SEL, NSSize size)
{
    const NSRect old = Window(self)->m_Frame;
    NSRect frame = FrameRectForContentRect(NSMakeRect(old.origin.x, old.origin.y, size.width, size.height),
                                           Window(self)->m_Style);
    // Holds the top edge in place while the height changes. A titled frame at y 100 and 222 high
    // has its top at 322; new content 300 high makes the frame 322 high, so y becomes 0.
    frame.origin.y = old.origin.y + old.size.height - frame.size.height;
    ObjCSend<void, NSRect, BOOL>(self, "setFrame:display:", frame, YES);
}

id ContentView(id self, SEL)
{
    return Window(self)->m_ContentView;
}

void SetContentView(id self, SEL, id view)
{
    SWindow* window = Window(self);
    if (view == window->m_ContentView)
        return;
    if (view && !IsView(view))
    {
        Report("-[NSWindow setContentView:]: %s is not a view", object_getClassName(view));
        return;
    }
    // The new view may lie inside the old one: hold it before the old one goes.
    ObjCSend(view, "retain");
    // Takes the view out of its old place first, so it does not hang in two trees at once.
    ObjCSend<void>(view, "removeFromSuperview");
    const id old = window->m_ContentView;
    // Cleared before the old view is detached and released, so code that runs meanwhile finds no
    // content view instead of one that is going away.
    window->m_ContentView = nil;
    if (old)
    {
        // Someone else may still hold the old view, so it must stop pointing at this window before
        // the window's reference goes.
        SetViewWindow(old, nil);
        ObjCSend<void>(old, "release");
    }
    // nil is accepted and leaves the window without a content view; that is why the code that uses
    // m_ContentView for drawing, hit testing and tracking checks for it.
    if (!view)
        return;
    window->m_ContentView = view;
    // The new view is fitted to the window, not the window to the view, so the bitmap keeps its
    // size and a redraw is enough.
    const NSRect content = ContentRectForFrameRect(window->m_Frame, window->m_Style);
    ObjCSend<void, NSRect>(view, "setFrame:", NSMakeRect(0, 0, content.size.width, content.size.height));
    SetViewWindow(view, self);
    ObjCSend<void, BOOL>(view, "setNeedsDisplay:", YES);
}

// Shows the window without making it key; MakeKeyAndOrderFront adds that step. The flag and the
// Carbon window are changed together, because isVisible answers from the flag alone.
void OrderFront(id self, SEL, id)
{
    Window(self)->m_Visible = true;
    ShowWindow(Window(self)->m_WindowRef);
    BringToFront(Window(self)->m_WindowRef);
}

// The pointer is cleared before the message goes out, so a resignKeyWindow override that asks
// isKeyWindow already gets NO. No other window is made key in its place.
void ResignKey(id self)
{
    if (s_KeyWindow != self)
        return;
    s_KeyWindow = nil;
    ObjCSend<void>(self, "resignKeyWindow");
}

void OrderOut(id self, SEL, id)
{
    Window(self)->m_Visible = false;
    HideWindow(Window(self)->m_WindowRef);
    ResignKey(self);
}

// Ordered out (0) or in: the stand-in keeps no order among its Cocoa windows, so in brings the window's Carbon
// face to the front; the other window only has to exist.
void OrderWindowRelativeTo(id self, SEL, NSWindowOrderingMode mode, NSInteger)
{
    if (mode == 0)
        OrderOut(self, nullptr, nil);
    else
        OrderFront(self, nullptr, nil);
}

BOOL IsVisible(id self, SEL)
{
    return Window(self)->m_Visible ? YES : NO;
}

// Either bit is enough, so a borderless window refuses key status unless it is resizable.
// MakeKeyWindow asks by message, so a subclass can answer otherwise.
BOOL CanBecomeKeyWindow(id self, SEL)
{
    return (Window(self)->m_Style & (NSTitledWindowMask | NSResizableWindowMask)) ? YES : NO;
}

void MakeKeyWindow(id self, SEL)
{
    if (s_KeyWindow == self || !ObjCSend<BOOL>(self, "canBecomeKeyWindow"))
        return;
    const id old = s_KeyWindow;
    // Switched before either window is told, so both handlers see the new key window. The old one
    // resigns before the new one takes over.
    s_KeyWindow = self;
    if (old)
        ObjCSend<void>(old, "resignKeyWindow");
    ObjCSend<void>(self, "becomeKeyWindow");
}

void MakeKeyAndOrderFront(id self, SEL, id sender)
{
    OrderFront(self, nullptr, sender);
    ObjCSend<void>(self, "makeKeyWindow");
}

BOOL IsKeyWindow(id self, SEL)
{
    return s_KeyWindow == self ? YES : NO;
}

// Serves as the empty body of becomeKeyWindow, resignKeyWindow and recalculateKeyViewLoop, so they
// can be sent to a window whether or not its class overrides them.
void Nothing(id, SEL)
{
}

// Undoes both halves of the link, the parent's list and the child's pointer. The pointer is
// cleared just when it names this parent, so a child that belongs to another window keeps its
// link.
void RemoveChild(id self, id child)
{
    std::vector<id>& children = Window(self)->m_Children;
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
    if (Window(child)->m_Parent == self)
        Window(child)->m_Parent = nil;
}

void RemoveChildWindow(id self, SEL, id child)
{
    if (IsWindow(child))
        RemoveChild(self, child);
}

void AddChildWindowOrdered(id self, SEL, id child, NSWindowOrderingMode)
{
    if (!IsWindow(child) || child == self)
        return;
    // A child has one parent at a time. Adding it again to the same parent takes this path too, so
    // it is moved to the end of the list instead of being listed twice.
    if (Window(child)->m_Parent)
        ObjCSend<void, id>(Window(child)->m_Parent, "removeChildWindow:", child);
    Window(child)->m_Parent = self;
    Window(self)->m_Children.push_back(child);
}

id ParentWindow(id self, SEL)
{
    return Window(self)->m_Parent;
}

id ChildWindows(id self, SEL)
{
    const std::vector<id>& children = Window(self)->m_Children;
    return ObjCSend(NewArray(children.data(), children.size()), "autorelease");
}

// The extra reference keeps the window alive through the steps below, since observers and
// overrides may release it. Observers are told first, while the window is still visible and linked
// to its parent.
void Close(id self, SEL)
{
    ObjCSend(self, "retain");
    Post(self, NSWindowWillCloseNotification);
    OrderOut(self, nullptr, nil);
    if (Window(self)->m_Parent)
        ObjCSend<void, id>(Window(self)->m_Parent, "removeChildWindow:", self);
    // Read after the observers have run, so one of them can still change the setting. The first
    // release is the one the setting asks for, the second balances the retain above.
    const bool release = Window(self)->m_ReleasedWhenClosed;
    if (release)
        ObjCSend<void>(self, "release");
    ObjCSend<void>(self, "release");
}

void SetDefaultButtonCell(id self, SEL, id cell)
{
    SWindow* window = Window(self);
    // Retaining the new cell before releasing the old one keeps it alive when both are the same
    // object.
    ObjCSend(cell, "retain");
    ObjCSend<void>(window->m_DefaultButtonCell, "release");
    window->m_DefaultButtonCell = cell;
}

id DefaultButtonCell(id self, SEL)
{
    return Window(self)->m_DefaultButtonCell;
}

id StandardWindowButton(id self, SEL, NSUInteger which)
{
    return which < 3 ? Window(self)->m_Buttons[which] : nil;
}

// The close button: a window without one does nothing; otherwise windowShouldClose: (when the window answers it)
// decides.
void PerformClose(id self, SEL, id sender)
{
    if (!(Window(self)->m_Style & NSClosableWindowMask))
        return;
    // The window itself is asked, not a delegate, so a subclass vetoes by implementing the method.
    // Without it the window closes.
    const SEL should = sel_registerName("windowShouldClose:");
    if (ObjCSend<BOOL, SEL>(self, "respondsToSelector:", should) && !ObjCSend<BOOL, id>(self, should, sender))
        return;
    ObjCSend<void>(self, "close");
}

void SetReleasedWhenClosed(id self, SEL, BOOL released)
{
    Window(self)->m_ReleasedWhenClosed = released != NO;
}

BOOL IsReleasedWhenClosed(id self, SEL)
{
    return Window(self)->m_ReleasedWhenClosed ? YES : NO;
}

void SetAlphaValue(id self, SEL, CGFloat alpha)
{
    Window(self)->m_Alpha = alpha;
}

CGFloat AlphaValue(id self, SEL)
{
    return Window(self)->m_Alpha;
}

void SetTitle(id self, SEL, id title)
{
    if (!title)
    {
        Report("-[NSWindow setTitle:] with nil");
        return;
    }
    // Works on a copy of the text, so a mutable string changed by its owner later does not alter
    // the title.
    const id copy = NewString(ObjCSend<const char*>(title, "UTF8String"));
    if (!copy)
        return;
    // Released after the copy is made, because the argument may be the present title object
    // itself.
    ObjCSend<void>(Window(self)->m_Title, "release");
    Window(self)->m_Title = copy;
    if (CFStringRef carbonTitle = CFStringCreateWithCString(nullptr, ObjCSend<const char*>(copy, "UTF8String"),
                                                            kCFStringEncodingUTF8))
    {
        SetWindowTitleWithCFString(Window(self)->m_WindowRef, carbonTitle);
        CFRelease(carbonTitle);
    }
}

// Returned without an extra reference: a caller that needs the title beyond the next setTitle: has
// to retain it.
id Title(id self, SEL)
{
    return Window(self)->m_Title;
}

void SetLevel(id self, SEL, NSInteger level)
{
    Window(self)->m_Level = level;
}

NSInteger Level(id self, SEL)
{
    return Window(self)->m_Level;
}

// The window answers for itself when no other responder is set, so the result is not nil and key
// events have a receiver.
id FirstResponder(id self, SEL)
{
    return Window(self)->m_FirstResponder ? Window(self)->m_FirstResponder : self;
}

// Works in two steps: the present responder may refuse to resign, which changes nothing; after
// that the window itself is first responder until the new one has agreed. A refusal in the second
// step returns NO and leaves the window in that role, without going back to the old responder.
BOOL ChangeFirstResponder(id self, id responder)
{
    SWindow* window = Window(self);
    if (responder == FirstResponder(self, nullptr))
        return YES;
    if (window->m_FirstResponder && !ObjCSend<BOOL>(window->m_FirstResponder, "resignFirstResponder"))
        return NO;
    window->m_FirstResponder = nil;
    if (!responder || responder == self)
        return YES;
    // A view has to belong to this window. Responders that are not views skip this test and just
    // have to accept.
    if (IsView(responder) && ObjCSend<id>(responder, "window") != self)
        return NO;
    if (!ObjCSend<BOOL>(responder, "acceptsFirstResponder") || !ObjCSend<BOOL>(responder, "becomeFirstResponder"))
        return NO;
    // Stored without a retain, so ForgetViewInWindow has to clear it when the view goes away.
    window->m_FirstResponder = responder;
    return YES;
}

// The window stays alive until the change is done, as on the platform, where a window released when closed is
// released only after the current event: a responder that closes the window as it resigns does not free it under
// this call.
BOOL MakeFirstResponder(id self, SEL, id responder)
{
    ObjCSend(self, "retain");
    const BOOL result = ChangeFirstResponder(self, responder);
    ObjCSend<void>(self, "release");
    return result;
}

// Base coordinates start at the bottom left of the frame, which is also that of the content. With
// a frame at (100, 200), the screen point (150, 220) becomes (50, 20).
NSPoint ConvertScreenToBase(id self, SEL, NSPoint point)
{
    const NSRect frame = Window(self)->m_Frame;
    return NSMakePoint(point.x - frame.origin.x, point.y - frame.origin.y);
}

NSPoint ConvertBaseToScreen(id self, SEL, NSPoint point)
{
    const NSRect frame = Window(self)->m_Frame;
    return NSMakePoint(point.x + frame.origin.x, point.y + frame.origin.y);
}

void Display(id self, SEL)
{
    // Marks the whole content view first, so everything is redrawn; displayIfNeeded draws just
    // what was marked before.
    ObjCSend<void, BOOL>(Window(self)->m_ContentView, "setNeedsDisplay:", YES);
    DisplayWindowViews(self);
}

void DisplayIfNeeded(id self, SEL)
{
    DisplayWindowViews(self);
}

void Center(id self, SEL)
{
    const NSRect screen = ObjCSend<NSRect>(ObjCSend(objc_getClass("NSScreen"), "mainScreen"), "frame");
    const NSRect frame = Window(self)->m_Frame;
    // Rounded down to whole points: a frame 501 wide on a screen 1440 wide starts at 469, not
    // 469.5.
    const NSPoint origin = NSMakePoint(std::floor(screen.origin.x + (screen.size.width - frame.size.width) / 2),
                                       std::floor(screen.origin.y + (screen.size.height - frame.size.height) / 2));
    ObjCSend<void, NSPoint>(self, "setFrameOrigin:", origin);
}

void SetAutorecalculatesKeyViewLoop(id self, SEL, BOOL on)
{
    Window(self)->m_AutorecalculatesKeyViewLoop = on != NO;
}

void Dealloc(id self, SEL)
{
    SWindow* window = Window(self);
    // The state can be missing, as when InitWithWindowRef releases an object it refused to set up.
    if (window)
    {
        // The backing hears of the end first, while the pixels still exist, and is then dropped so
        // the cleanup below cannot call it again.
        if (window->m_Backing.m_Gone)
            window->m_Backing.m_Gone(window->m_Backing.m_Info);
        window->m_Backing = CocoaStandInWindowBacking{nullptr, nullptr, nullptr};
        if (s_KeyWindow == self)
            s_KeyWindow = nil;
        ObjCSend<void>(window->m_MouseView, "release");
        ObjCSend<void>(window->m_DefaultButtonCell, "release");
        for (id button : window->m_Buttons)
            ObjCSend<void>(button, "release");
        for (id area : window->m_Inside)
            ObjCSend<void>(area, "release");
        if (window->m_Parent)
            RemoveChild(window->m_Parent, self);
        // Runs over a copy, because RemoveChild erases from the list being walked. The children
        // live on without a parent.
        for (id child : std::vector<id>(window->m_Children))
            RemoveChild(self, child);
        if (window->m_ContentView)
        {
            // The content view may have other holders, so its link to the window is cut before the
            // reference is given back.
            SetViewWindow(window->m_ContentView, nil);
            ObjCSend<void>(window->m_ContentView, "release");
        }
        ObjCSend<void>(window->m_Title, "release");
        // An adopted Carbon window loses the one reference taken over from the caller. One made
        // here is disposed of, unless it has already been disposed of elsewhere, which the
        // validity test finds out.
        if (window->m_AdoptedWindowRef)
            CFRelease(window->m_WindowRef);
        else if (IsValidWindowPtr(window->m_WindowRef))
            DisposeWindow(window->m_WindowRef);
        s_Windows.erase(std::remove(s_Windows.begin(), s_Windows.end(), self), s_Windows.end());
        delete window;
        // Cleared before the object itself goes, so the null tests in the functions below see that
        // the state is gone.
        Window(self) = nullptr;
    }
    DeallocObject(self);
}

// Registered for every selector in kInputSelectors, so an input message that ends at the window
// itself is swallowed without an error.
void Ignore(id, SEL, id)
{
}

void Send(id target, const char* selector, id event)
{
    if (target)
        ObjCSend<void, id>(target, selector, event);
}

// Chooses the receiver by type: a press goes to the view under the pointer, drags and the release
// follow the view that was pressed, keys go to the first responder and scrolling to the view under
// the pointer. Moves reach tracking areas alone.
void SendEvent(id self, SEL, id event)
{
    if (!IsEvent(event))
        return;
    SWindow* window = Window(self);
    const NSEventType type = ObjCSend<NSEventType>(event, "type");
    const NSPoint base = ObjCSend<NSPoint>(event, "locationInWindow");
    const id content = window->m_ContentView;
    // A function, not a value, so the views are hit-tested just for the event types that need it.
    // Without a content view it yields nil.
    auto hit = [&] { return content ? ObjCSend<id, NSPoint>(content, "hitTest:", base) : nil; };
    switch (type)
    {
    case NSLeftMouseDown:
    case NSRightMouseDown:
    case NSOtherMouseDown:
    {
        const id view = hit();
        // A press that hits no view has no effect at all: it does not make the window key either.
        if (!view)
            return;
        // Key status and first responder change before the view hears of the press, so its handler
        // already finds the focus in place.
        if (!ObjCSend<BOOL>(self, "isKeyWindow"))
            ObjCSend<void>(self, "makeKeyWindow");
        if (ObjCSend<BOOL>(view, "acceptsFirstResponder"))
            ObjCSend<BOOL, id>(self, "makeFirstResponder:", view);
        ObjCSend<void>(window->m_MouseView, "release");
        // The reference keeps the view alive until the release even if it is taken out of the
        // window during a drag. There is one slot for all buttons, so a second press replaces the
        // view of the first.
        window->m_MouseView = ObjCSend(view, "retain");
        Send(view, type == NSLeftMouseDown ? "mouseDown:" : type == NSRightMouseDown ? "rightMouseDown:" : "otherMouseDown:",
             event);
        return;
    }
    case NSLeftMouseDragged:
    case NSRightMouseDragged:
    case NSOtherMouseDragged:
        // Dragging across tracking areas produces entering and leaving, but false holds back
        // mouseMoved:.
        TrackMouse(self, event, base, false);
        Send(window->m_MouseView ? window->m_MouseView : hit(),
             type == NSLeftMouseDragged ? "mouseDragged:" : type == NSRightMouseDragged ? "rightMouseDragged:"
                                                                                        : "otherMouseDragged:",
             event);
        return;
    case NSLeftMouseUp:
    case NSRightMouseUp:
    case NSOtherMouseUp:
    {
        // Takes over the reference held since the press. If no press was recorded, the view under
        // the pointer is used and retained here, so that one release below fits both cases.
        const id view = window->m_MouseView ? window->m_MouseView : ObjCSend(hit(), "retain");
        // Cleared before the event is sent, so the handler finds the press over, and an event that
        // it sends to the window in turn is not routed to the old view.
        window->m_MouseView = nil;
        Send(view, type == NSLeftMouseUp ? "mouseUp:" : type == NSRightMouseUp ? "rightMouseUp:" : "otherMouseUp:",
             event);
        ObjCSend<void>(view, "release");
        return;
    }
    case NSMouseMoved:
        TrackMouse(self, event, base, true);
        return;
    case NSKeyDown:
    case NSKeyUp:
    case NSFlagsChanged:
        // A key press with Command is first offered to the views as a key equivalent.
        if (type == NSKeyDown && (ObjCSend<NSUInteger>(event, "modifierFlags") & NSCommandKeyMask) && content &&
            ObjCSend<BOOL, id>(content, "performKeyEquivalent:", event))
            return;
        // If no view took the key equivalent, or the event is not a Command press, it goes to the
        // first responder, which is the window itself when none is set.
        Send(FirstResponder(self, nullptr), type == NSKeyDown ? "keyDown:" : type == NSKeyUp ? "keyUp:" : "flagsChanged:",
             event);
        return;
    case NSScrollWheel:
        Send(hit(), "scrollWheel:", event);
        return;
    default:
        Report("-[NSWindow sendEvent:]: events of type %lu are not implemented", type);
    }
}

// The context draws straight into m_Pixels at 4 bytes per pixel, without a copy, so it must not be
// used after the bitmap is resized. The caller releases it. An empty bitmap gives null.
CGContextRef NewContext(SWindow* window)
{
    if (window->m_Pixels.empty())
        return nullptr;
    return CGStandInWindowContextCreate(window->m_Pixels.data(), window->m_Width, window->m_Height,
                                        window->m_Width * 4);
}

} // namespace

// Accepts subclasses such as NSPanel and answers false for nil. It tests the class alone: a window
// not yet initialized passes, hence the extra test of Window(object) in many callers.
bool IsWindow(id object)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class);
}

id KeyWindow()
{
    return s_KeyWindow;
}

// Clears the unretained pointer without sending resignFirstResponder, so it can be used for a view
// that is past receiving messages.
void ForgetViewInWindow(id window, id view)
{
    if (IsWindow(window) && Window(window) && Window(window)->m_FirstResponder == view)
        Window(window)->m_FirstResponder = nil;
}

// Compares the areas under the pointer now with those of the last call and sends the difference:
// leaving first, then entering, then, if moved is set, mouseMoved: to each area inside. Going from
// areas 1 and 2 to areas 2 and 3 sends an exit to 1, an entry to 3 and the move to 2 and 3.
void TrackMouse(id self, id event, NSPoint base, bool moved)
{
    SWindow* window = Window(self);
    std::vector<id> inside;
    // Every area still in the window: an area whose view left the window (and may be gone) gets no event.
    std::vector<id> live;
    if (window->m_ContentView)
        VisitViews(window->m_ContentView, [&](id view, NSRect&) {
            const std::vector<id> areas = TrackingAreasOf(view);
            // Collected before the hidden test below, so an area whose view has just been hidden
            // still counts as live and gets its exit event.
            live.insert(live.end(), areas.begin(), areas.end());
            NSPoint origin;
            CGFloat yDirection = 1;
            NSRect visible;
            if (ObjCSend<BOOL>(view, "isHiddenOrHasHiddenAncestor") || !ViewGeometry(view, origin, yDirection, visible))
                return;
            for (id area : TrackingAreasOf(view))
            {
                // With NSTrackingInVisibleRect the area covers whatever part of its view is
                // visible and its own rectangle is ignored; otherwise that rectangle is cut to the
                // visible part.
                NSRect rect = visible;
                if (!(ObjCSend<NSTrackingAreaOptions>(area, "options") & NSTrackingInVisibleRect))
                    rect = CGRectIntersection(visible, ViewRectToBase(view, ObjCSend<NSRect>(area, "rect")));
                if (!CGRectIsNull(rect) && base.x >= rect.origin.x && base.y >= rect.origin.y &&
                    base.x < rect.origin.x + rect.size.width && base.y < rect.origin.y + rect.size.height)
                    inside.push_back(ObjCSend(area, "retain"));
            }
        });
    const std::vector<id> before = window->m_Inside;
    // The references taken while collecting pass to the window here. Those of the previous list
    // are given up at the end, so an area that was left survives its exit event.
    window->m_Inside = inside;
    auto contains = [](const std::vector<id>& list, id area) {
        return std::find(list.begin(), list.end(), area) != list.end();
    };
    // Entering and leaving get events of their own type at the same place.
    auto notify = [&](id area, const char* selector, NSTrackingAreaOptions option, id event) {
        // An area takes part if it asked for this kind of event and its owner has the method;
        // otherwise it is skipped without an error.
        const id owner = ObjCSend(area, "owner");
        if (!(ObjCSend<NSTrackingAreaOptions>(area, "options") & option) ||
            !ObjCSend<BOOL, SEL>(owner, "respondsToSelector:", sel_registerName(selector)))
            return;
        const bool entered = std::string(selector) == "mouseEntered:";
        const bool exited = std::string(selector) == "mouseExited:";
        // A new event is made for entering and leaving, with the modifier flags of the one that
        // caused it. mouseMoved: passes the original event on.
        const id sent = entered || exited ? CocoaStandInMouseEvent(entered ? NSMouseEntered : NSMouseExited, self, base,
                                                                   ObjCSend<NSUInteger>(event, "modifierFlags"), 0)
                                          : event;
        ObjCSend<void, id>(owner, selector, sent);
    };
    // An area missing from live is skipped, but its reference is still dropped at the end.
    for (id area : before)
        if (!contains(inside, area) && contains(live, area))
            notify(area, "mouseExited:", NSTrackingMouseEnteredAndExited, event);
    for (id area : inside)
        if (!contains(before, area))
            notify(area, "mouseEntered:", NSTrackingMouseEnteredAndExited, event);
    if (moved)
        for (id area : inside)
            notify(area, "mouseMoved:", NSTrackingMouseMoved, event);
    for (id area : before)
        ObjCSend<void>(area, "release");
}

// Draws in two passes over the views. The first gathers the dirty parts of all views into one
// rectangle in window coordinates, the second redraws each visible view that meets it, whether or
// not that view was dirty itself, because the background is wiped in between.
void DisplayWindowViews(id self)
{
    if (!IsWindow(self) || !Window(self) || !Window(self)->m_ContentView)
        return;
    SWindow* window = Window(self);
    const id content = window->m_ContentView;
    // drawRect: may run code that closes the window or replaces its content view, so both are held
    // until the end.
    ObjCSend(self, "retain");
    ObjCSend(content, "retain");
    // The null rectangle is the neutral start for a union. An empty one at the origin could pull
    // the point (0, 0) into the result.
    NSRect area = CGRectNull;
    VisitViews(content, [&](id view, NSRect& dirty) {
        if (!CGRectIsNull(dirty))
            area = CGRectUnion(area, ViewRectToBase(view, dirty));
        // Cleared before anything is drawn, so a view that marks itself dirty inside drawRect:
        // stays marked for the next pass.
        dirty = CGRectNull;
    });
    // Cut to the bitmap. If nothing remains, no context is made and no view is asked to draw.
    area = CGRectIntersection(area, NSMakeRect(0, 0, window->m_Width, window->m_Height));
    CGContextRef context = CGRectIsNull(area) || CGRectIsEmpty(area) ? nullptr : NewContext(window);
    if (context)
    {
        CGContextSetRGBFillColor(context, 1, 1, 1, 1);
        CGContextFillRect(context, area);
        VisitViews(content, [&](id view, NSRect&) {
            NSPoint origin;
            CGFloat yDirection = 1;
            NSRect visible;
            if (ObjCSend<BOOL>(view, "isHiddenOrHasHiddenAncestor") ||
                !ViewGeometry(view, origin, yDirection, visible))
                return;
            const NSRect draw = CGRectIntersection(visible, area);
            if (CGRectIsNull(draw) || CGRectIsEmpty(draw))
                return;
            // Converts two opposite corners, because a flipped view turns the order of y round:
            // corners at y 30 and y 10 give a height of -20, which standardizing turns into y 10
            // and height 20.
            const NSPoint a = ViewPointFromBase(view, draw.origin);
            const NSPoint b =
                ViewPointFromBase(view, NSMakePoint(draw.origin.x + draw.size.width, draw.origin.y + draw.size.height));
            const NSRect local = CGRectStandardize(NSMakeRect(a.x, a.y, b.x - a.x, b.y - a.y));
            // Saved for each view, so its clip and transform do not carry over to the next one.
            CGContextSaveGState(context);
            CGContextClipToRect(context, draw);
            // Moves the origin to that of the view; for a flipped view y is then mirrored, so
            // drawRect: can work in the view's own coordinates.
            CGContextTranslateCTM(context, origin.x, origin.y);
            if (yDirection < 0)
                CGContextScaleCTM(context, 1, -1);
            const id previous = PushGraphicsContext(context, yDirection < 0);
            // Hands out the address of a local, so it has to be reset to null before this function
            // returns.
            SetRectBeingDrawn(&local);
            ObjCSend<void>(view, "lockFocus");
            ObjCSend<void, NSRect>(view, "drawRect:", local);
            ObjCSend<void>(view, "unlockFocus");
            SetRectBeingDrawn(nullptr);
            PopGraphicsContext(previous);
            CGContextRestoreGState(context);
        });
        CGContextRelease(context);
        if (window->m_Backing.m_Changed)
        {
            const long left = std::lround(area.origin.x);
            // The area counts y from the bottom, the backing from the top: in a bitmap 200 high,
            // an area at y 50 with height 30 starts at row 120.
            const long top = long(window->m_Height) - std::lround(area.origin.y + area.size.height);
            window->m_Backing.m_Changed(window->m_Backing.m_Info, int(left), int(top), int(std::lround(area.size.width)),
                                        int(std::lround(area.size.height)));
        }
    }
    ObjCSend<void>(content, "release");
    ObjCSend<void>(self, "release");
}

// Returns a copy, so a caller can walk it while windows are opened or closed. The entries are not
// retained, so one of them may be gone by the time it is reached.
std::vector<id> AllWindows()
{
    return s_Windows;
}

// The order follows the Objective-C runtime: the instance variable has to be added before the
// class is registered, its offset is read afterwards, and NSPanel can be derived once its
// superclass is registered. A name already taken makes the allocation fail, so a second call ends
// at the report.
void RegisterNSWindow()
{
    NSWindowDidResizeNotification = static_cast<NSString*>(NewString("NSWindowDidResizeNotification"));
    NSWindowDidMoveNotification = static_cast<NSString*>(NewString("NSWindowDidMoveNotification"));
    NSWindowWillCloseNotification = static_cast<NSString*>(NewString("NSWindowWillCloseNotification"));
    NSWindowDidUpdateNotification = static_cast<NSString*>(NewString("NSWindowDidUpdateNotification"));
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSWindow", 0);
    if (!cls)
    {
        Report("the class NSWindow could not be created");
        return;
    }
    AddIvar<void*>(cls, "_windowState", "^v");
    // Class methods live in the metaclass, which is the class of the class object; the two
    // conversions callable without a window go there.
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
// String literals that join the pieces around them into a type encoding: return type, then @ for
// self and : for the selector, then the arguments. For instance, "v@:@" is a method without result
// that takes one object. An encoding has to match the signature of its function.
#define RECT COCOA_STANDIN_RECT_ENCODING
#define POINT COCOA_STANDIN_POINT_ENCODING
    class_addMethod(meta, sel_registerName("contentRectForFrameRect:styleMask:"), ObjCMethod(ClassContentRect),
                    RECT "@:" RECT "Q");
    class_addMethod(meta, sel_registerName("frameRectForContentRect:styleMask:"), ObjCMethod(ClassFrameRect),
                    RECT "@:" RECT "Q");
    class_addMethod(cls, sel_registerName("contentRectForFrameRect:"), ObjCMethod(ContentRect), RECT "@:" RECT);
    class_addMethod(cls, sel_registerName("frameRectForContentRect:"), ObjCMethod(FrameRect), RECT "@:" RECT);
    class_addMethod(cls, sel_registerName("initWithContentRect:styleMask:backing:defer:"),
                    ObjCMethod(InitWithContentRect), "@@:" RECT "QQC");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("initWithWindowRef:"), ObjCMethod(InitWithWindowRef), "@@:^v");
    class_addMethod(cls, sel_registerName("windowRef"), ObjCMethod(WindowRefMethod), "^v@:");
    class_addMethod(cls, sel_registerName("windowNumber"), ObjCMethod(WindowNumber), "q@:");
    class_addMethod(cls, sel_registerName("update"), ObjCMethod(Update), "v@:");
    class_addMethod(cls, sel_registerName("orderWindow:relativeTo:"), ObjCMethod(OrderWindowRelativeTo), "v@:qq");
    class_addMethod(cls, sel_registerName("setHasShadow:"), ObjCMethod(SetHasShadow), "v@:C");
    class_addMethod(cls, sel_registerName("hasShadow"), ObjCMethod(HasShadow), "C@:");
    class_addMethod(cls, sel_registerName("setExcludedFromWindowsMenu:"), ObjCMethod(SetExcludedFromWindowsMenu),
                    "v@:C");
    class_addMethod(cls, sel_registerName("isExcludedFromWindowsMenu"), ObjCMethod(IsExcludedFromWindowsMenu), "C@:");
    class_addMethod(cls, sel_registerName("frame"), ObjCMethod(Frame), RECT "@:");
    class_addMethod(cls, sel_registerName("styleMask"), ObjCMethod(StyleMask), "Q@:");
    class_addMethod(cls, sel_registerName("setFrame:display:"), ObjCMethod(SetFrameDisplay), "v@:" RECT "C");
    class_addMethod(cls, sel_registerName("setFrameOrigin:"), ObjCMethod(SetFrameOrigin), "v@:" POINT);
    class_addMethod(cls, sel_registerName("setFrameTopLeftPoint:"), ObjCMethod(SetFrameTopLeftPoint), "v@:" POINT);
    class_addMethod(cls, sel_registerName("setContentSize:"), ObjCMethod(SetContentSize),
                    "v@:" COCOA_STANDIN_SIZE_ENCODING);
    class_addMethod(cls, sel_registerName("contentView"), ObjCMethod(ContentView), "@@:");
    class_addMethod(cls, sel_registerName("setContentView:"), ObjCMethod(SetContentView), "v@:@");
    class_addMethod(cls, sel_registerName("orderFront:"), ObjCMethod(OrderFront), "v@:@");
    class_addMethod(cls, sel_registerName("orderOut:"), ObjCMethod(OrderOut), "v@:@");
    class_addMethod(cls, sel_registerName("makeKeyAndOrderFront:"), ObjCMethod(MakeKeyAndOrderFront), "v@:@");
    class_addMethod(cls, sel_registerName("isVisible"), ObjCMethod(IsVisible), "C@:");
    class_addMethod(cls, sel_registerName("canBecomeKeyWindow"), ObjCMethod(CanBecomeKeyWindow), "C@:");
    class_addMethod(cls, sel_registerName("makeKeyWindow"), ObjCMethod(MakeKeyWindow), "v@:");
    class_addMethod(cls, sel_registerName("isKeyWindow"), ObjCMethod(IsKeyWindow), "C@:");
    class_addMethod(cls, sel_registerName("becomeKeyWindow"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("resignKeyWindow"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("close"), ObjCMethod(Close), "v@:");
    class_addMethod(cls, sel_registerName("setDefaultButtonCell:"), ObjCMethod(SetDefaultButtonCell), "v@:@");
    class_addMethod(cls, sel_registerName("defaultButtonCell"), ObjCMethod(DefaultButtonCell), "@@:");
    class_addMethod(cls, sel_registerName("performClose:"), ObjCMethod(PerformClose), "v@:@");
    class_addMethod(cls, sel_registerName("standardWindowButton:"), ObjCMethod(StandardWindowButton), "@@:Q");
    class_addMethod(cls, sel_registerName("setReleasedWhenClosed:"), ObjCMethod(SetReleasedWhenClosed), "v@:C");
    class_addMethod(cls, sel_registerName("isReleasedWhenClosed"), ObjCMethod(IsReleasedWhenClosed), "C@:");
    class_addMethod(cls, sel_registerName("setAlphaValue:"), ObjCMethod(SetAlphaValue), "v@:d");
    class_addMethod(cls, sel_registerName("alphaValue"), ObjCMethod(AlphaValue), "d@:");
    class_addMethod(cls, sel_registerName("setTitle:"), ObjCMethod(SetTitle), "v@:@");
    class_addMethod(cls, sel_registerName("title"), ObjCMethod(Title), "@@:");
    class_addMethod(cls, sel_registerName("setLevel:"), ObjCMethod(SetLevel), "v@:q");
    class_addMethod(cls, sel_registerName("level"), ObjCMethod(Level), "q@:");
    class_addMethod(cls, sel_registerName("parentWindow"), ObjCMethod(ParentWindow), "@@:");
    class_addMethod(cls, sel_registerName("addChildWindow:ordered:"), ObjCMethod(AddChildWindowOrdered), "v@:@q");
    class_addMethod(cls, sel_registerName("removeChildWindow:"), ObjCMethod(RemoveChildWindow), "v@:@");
    class_addMethod(cls, sel_registerName("childWindows"), ObjCMethod(ChildWindows), "@@:");
    class_addMethod(cls, sel_registerName("firstResponder"), ObjCMethod(FirstResponder), "@@:");
    class_addMethod(cls, sel_registerName("makeFirstResponder:"), ObjCMethod(MakeFirstResponder), "C@:@");
    class_addMethod(cls, sel_registerName("convertScreenToBase:"), ObjCMethod(ConvertScreenToBase),
                    POINT "@:" POINT);
    class_addMethod(cls, sel_registerName("convertBaseToScreen:"), ObjCMethod(ConvertBaseToScreen),
                    POINT "@:" POINT);
    class_addMethod(cls, sel_registerName("display"), ObjCMethod(Display), "v@:");
    class_addMethod(cls, sel_registerName("displayIfNeeded"), ObjCMethod(DisplayIfNeeded), "v@:");
    class_addMethod(cls, sel_registerName("center"), ObjCMethod(Center), "v@:");
    class_addMethod(cls, sel_registerName("setAutorecalculatesKeyViewLoop:"),
                    ObjCMethod(SetAutorecalculatesKeyViewLoop), "v@:C");
    class_addMethod(cls, sel_registerName("recalculateKeyViewLoop"), ObjCMethod(Nothing), "v@:");
    class_addMethod(cls, sel_registerName("sendEvent:"), ObjCMethod(SendEvent), "v@:@");
    for (const char* selector : kInputSelectors)
        class_addMethod(cls, sel_registerName(selector), ObjCMethod(Ignore), "v@:@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
#undef RECT
#undef POINT
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_windowState");
    // A panel adds nothing of its own: state, methods and the IsWindow test all come from
    // NSWindow.
    const Class panel = objc_allocateClassPair(cls, "NSPanel", 0);
    if (panel)
        objc_registerClassPair(panel);
}

} // namespace CocoaStandIn

// Counts y from the top of the content. Outside the bitmap, and for anything that is not an
// initialized window, the result is 0, which a fully transparent pixel would give as well. Pending
// drawing is not carried out first.
extern "C" uint32_t CocoaStandInGetWindowPixel(id object, int x, int y)
{
    using namespace CocoaStandIn;
    if (!IsWindow(object) || !Window(object))
        return 0;
    const SWindow* window = Window(object);
    if (x < 0 || y < 0 || static_cast<size_t>(x) >= window->m_Width || static_cast<size_t>(y) >= window->m_Height)
        return 0;
    return window->m_Pixels[static_cast<size_t>(y) * window->m_Width + static_cast<size_t>(x)];
}

// Writes the bitmap as it stands, without drawing what is marked dirty; a caller that wants that
// sends displayIfNeeded first. An empty bitmap gives NO.
extern "C" BOOL CocoaStandInSaveWindowPNG(id object, const char* path)
{
    using namespace CocoaStandIn;
    if (!IsWindow(object) || !Window(object) || !path)
        return NO;
    CGContextRef context = NewContext(Window(object));
    if (!context)
        return NO;
    const bool written = CGStandInWritePNG(context, path);
    CGContextRelease(context);
    return written ? YES : NO;
}

namespace CocoaStandIn {
namespace {

// Draws the window over the canvas (source over, premultiplied) with its content's top left at (left, top) of the
// canvas, then its visible child windows.
void ComposeWindow(id object, std::vector<uint32_t>& canvas, size_t width, size_t height, const Rect& origin)
{
    // Brings the pixels up to date first. The size and pixels are read afterwards, because drawing
    // can change them.
    ObjCSend<void>(object, "displayIfNeeded");
    const SWindow* window = Window(object);
    const Rect place = CarbonBounds(window->m_Frame, window->m_Style);
    // Both rectangles are in global Carbon coordinates, so their difference is the place on the
    // canvas. It may be negative; the tests below then skip the rows and columns that fall
    // outside.
    const long left = long(place.left) - origin.left;
    const long top = long(place.top) - origin.top;
    for (size_t y = 0; y < window->m_Height; ++y)
    {
        const long row = top + long(y);
        if (row < 0 || row >= long(height))
            continue;
        for (size_t x = 0; x < window->m_Width; ++x)
        {
            const long column = left + long(x);
            if (column < 0 || column >= long(width))
                continue;
            const uint32_t source = window->m_Pixels[y * window->m_Width + x];
            uint32_t& target = canvas[size_t(row) * width + size_t(column)];
            // The share of the target that shows through. An opaque source gives 0 and replaces
            // the target; a fully transparent one gives 255 and leaves it unchanged.
            const uint32_t keep = 255 - (source >> 24);
            uint32_t blended = 0;
            for (int shift = 0; shift < 32; shift += 8)
            {
                // The source is already multiplied by its alpha, so just the target is scaled,
                // with 127 added for rounding. Source 64 at alpha 128 over 200: keep is 127, (200
                // * 127 + 127) / 255 is 100, and the sum is 164.
                const uint32_t channel = ((source >> shift) & 0xFF) + (((target >> shift) & 0xFF) * keep + 127) / 255;
                // The limit keeps a sum above 255 from spilling into the next channel.
                blended |= std::min<uint32_t>(channel, 255) << shift;
            }
            target = blended;
        }
    }
    // A copy, because drawing a child may change the list. Children come after their parent and so
    // lie on top of it.
    const std::vector<id> children = window->m_Children;
    for (id child : children)
        if (Window(child)->m_Visible)
            ComposeWindow(child, canvas, width, height, origin);
}

} // namespace
} // namespace CocoaStandIn

// Paints a white canvas the size of the Carbon window and lays over it the Cocoa windows that
// share that Carbon window, oldest first, each followed by its visible children. Unlike
// CocoaStandInSaveWindowPNG this draws pending changes.
extern "C" BOOL CocoaStandInSaveCarbonWindowPNG(WindowRef carbon, const char* path)
{
    using namespace CocoaStandIn;
    Rect bounds;
    if (!IsValidWindowPtr(carbon) || !path || GetWindowBounds(carbon, kWindowContentRgn, &bounds) != noErr)
        return NO;
    // Bounds that are empty or turned inside out give 0 and end in NO, before a canvas is
    // allocated.
    const size_t width = size_t(std::max(0, bounds.right - bounds.left));
    const size_t height = size_t(std::max(0, bounds.bottom - bounds.top));
    if (width == 0 || height == 0)
        return NO;
    std::vector<uint32_t> canvas(width * height, kBackground);
    // A copy: displaying may create or close windows (a closed one is skipped).
    const std::vector<id> windows = s_Windows;
    for (id window : windows)
        if (std::find(s_Windows.begin(), s_Windows.end(), window) != s_Windows.end() &&
            Window(window)->m_WindowRef == carbon)
            ComposeWindow(window, canvas, width, height, bounds);
    CGContextRef context = CGStandInWindowContextCreate(canvas.data(), width, height, width * 4);
    if (!context)
        return NO;
    const bool written = CGStandInWritePNG(context, path);
    CGContextRelease(context);
    return written ? YES : NO;
}

// Goes through performClose:, so a window without a close button stays open and windowShouldClose:
// can still refuse.
extern "C" void CocoaStandInPressCloseButton(id window)
{
    if (CocoaStandIn::IsWindow(window))
        ObjCSend<void, id>(window, "performClose:", nil);
}

// The struct is copied, so the caller's may go, but what m_Info points at has to last until the
// backing is replaced or m_Gone is called. Null detaches the backing. Replacing one does not call
// its m_Gone, and the new one hears nothing until the next change.
extern "C" void CocoaStandInSetWindowBacking(id object, const CocoaStandInWindowBacking* backing)
{
    using namespace CocoaStandIn;
    if (!IsWindow(object) || !Window(object))
        return;
    Window(object)->m_Backing = backing ? *backing : CocoaStandInWindowBacking{nullptr, nullptr, nullptr};
}

// Lends the window's own storage: the pointer holds until the window is resized or deallocated.
// Without pixels it returns null and sets both sizes to 0; either size pointer may be null.
extern "C" const uint32_t* CocoaStandInGetWindowPixels(id object, int* width, int* height)
{
    using namespace CocoaStandIn;
    const SWindow* window = IsWindow(object) ? Window(object) : nullptr;
    const bool empty = !window || window->m_Pixels.empty();
    if (width)
        *width = empty ? 0 : int(window->m_Width);
    if (height)
        *height = empty ? 0 : int(window->m_Height);
    return empty ? nullptr : window->m_Pixels.data();
}
