/*
 * Connects Cocoa views and windows with Carbon ones and converts Core Foundation strings to the
 * framework's own. CreateCarbonChildWindow makes a Carbon window, wraps it in an NSWindow and
 * attaches it, hidden, to the view's window; FitCarbonWindowToView then lays it over the view.
 * Sizes and positions are clamped on the way to Carbon.
 */
#include "Zolva/GUI/Mac/CarbonBridge.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"

#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>
#include <CocoaStandIn/MessageSend.h>

#include <algorithm>
#include <vector>

namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

// Carbon rectangles hold 16-bit coordinates.
short ClampExtent(int value)
{
    // A plain cast would wrap: 40000 becomes 32767 here instead of a negative number, and -5
    // becomes 0.
    return static_cast<short>(std::max(0, std::min(32767, value)));
}

short ClampCoordinate(int value)
{
    // Negative positions are kept, as screens may lie left of or above the main one; only values
    // beyond the 16-bit range are cut, so -40000 becomes -32768.
    return static_cast<short>(std::max(-32768, std::min(32767, value)));
}

} // namespace

bool CFStringToString(CFStringRef string, Core::CCharString& result)
{
    // Cleared first, so the result is empty whenever false is returned.
    result = "";
    if (!string)
        return false;
    // A string that holds its text in UTF-8 is taken as it is, without the conversion's buffer.
    if (const char* direct = CFStringGetCStringPtr(string, kCFStringEncodingUTF8))
    {
        result = direct;
        return true;
    }
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8);
    if (size < 0)
        return false;
    // The maximum size leaves out the terminating zero, hence the extra byte: a maximum of 30
    // gives a buffer of 31.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8))
        return false;
    result = buffer.data();
    return true;
}

WindowRef GetWindowRef(NSWindow* window)
{
    return window ? ObjCSend<WindowRef>(window, "windowRef") : nullptr;
}

NSWindow* CreateCarbonChildWindow(NSView* view, const Core::C2DSize& size)
{
    if (!view)
        return nullptr;
    const id parent = ObjCSend(view, "window");
    if (!parent)
        return nullptr;
    WindowClass windowClass = kDocumentWindowClass;
    ::GetWindowClass(GetWindowRef(static_cast<NSWindow*>(parent)), &windowClass);
    // A Rect lists top, left, bottom, right, so height precedes width: 300 wide by 200 high gives
    // {0, 0, 200, 300}.
    const Rect bounds = {0, 0, ClampExtent(size.GetHeight()), ClampExtent(size.GetWidth())};
    WindowRef carbon = nullptr;
    if (::CreateNewWindow(windowClass, 0x2280200, &bounds, &carbon) != noErr || !carbon)
        return nullptr;
    const id wrapper = ObjCSend<id, WindowRef>(ObjCSend(objc_getClass("NSWindow"), "alloc"), "initWithWindowRef:",
                                               carbon);
    if (!wrapper)
        return nullptr;
    // Attaching a child window can bring it on screen, so the hiding has to follow it.
    ObjCSend<void, id, NSWindowOrderingMode>(parent, "addChildWindow:ordered:", wrapper, NSWindowAbove);
    ::HideWindow(carbon);
    return static_cast<NSWindow*>(wrapper);
}

void FitCarbonWindowToView(NSWindow* carbonWindow, NSView* view)
{
    WindowRef carbon = GetWindowRef(carbonWindow);
    if (!carbon || !view)
        return;
    const Core::C2DSize size = GetViewSize(view);
    ::SizeWindow(carbon, ClampExtent(size.GetWidth()), ClampExtent(size.GetHeight()), false);
    // The view's origin is converted to screen coordinates in place and becomes the window's
    // position.
    Core::C2DPoint position(0, 0);
    ViewToScreen(view, position);
    ::MoveWindow(carbon, ClampCoordinate(position.GetX()), ClampCoordinate(position.GetY()), true);
}

} // namespace GUI
} // namespace Zolva
