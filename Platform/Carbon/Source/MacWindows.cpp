/*
 * Keeps window records and answers queries about their order, visibility and titles. Three
 * variables are shared: the front-to-back list of valid windows, the list of all living window
 * objects, and the active window. Creation enters a window in both lists; DisposeWindow takes it
 * out of the first and gives up the creator's reference, and the destructor clears whatever is
 * left. Most calls check a window pointer against the living list before reading it. The lists
 * hold bare pointers and retain nothing.
 */
#include "Carbon/MacWindows.h"
#include "CarbonStandIn/Windows.h"
#include "CoreFoundationStandIn/Object.h"
#include "Views.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

struct OpaqueGrafPort
{
    WindowRef m_Window = nullptr;
    bool m_OwnBounds = false;
    Rect m_Bounds = {0, 0, 0, 0};
};

struct OpaqueWindowPtr : CFStandInObject
{
    OpaqueWindowPtr() : CFStandInObject(kOther) {}
    ~OpaqueWindowPtr() override;

    WindowClass m_Class = kDocumentWindowClass;
    WindowAttributes m_Attributes = 0;
    Rect m_Bounds = {0, 0, 0, 0};
    std::string m_Title;
    bool m_Visible = false;
    bool m_Valid = true;
    bool m_TitleUnreadable = false;
    // Part of the window object itself, so a port pointer lasts exactly as long as its window's
    // memory.
    OpaqueGrafPort m_Port;
};

namespace {

// Valid windows, front to back.
std::vector<WindowRef> s_Windows;
// Every window object still alive (valid or not), so that a stale pointer is recognised without reading it.
std::vector<WindowRef> s_Alive;
WindowRef s_Active = nullptr;

bool IsAlive(WindowRef window)
{
    return window && std::find(s_Alive.begin(), s_Alive.end(), window) != s_Alive.end();
}

bool IsValid(WindowRef window)
{
    // The order matters: m_Valid may be read only once the pointer is known to belong to a living
    // object.
    return IsAlive(window) && window->m_Valid;
}

void Report(const char* what)
{
    std::fprintf(stderr, "Carbon stand-in: %s\n", what);
}

void ToFront(WindowRef window)
{
    // A window missing from the list is left out rather than added, so this cannot bring a
    // disposed window back.
    auto found = std::find(s_Windows.begin(), s_Windows.end(), window);
    if (found == s_Windows.end())
        return;
    s_Windows.erase(found);
    s_Windows.insert(s_Windows.begin(), window);
}

bool IsFloatingClass(WindowClass windowClass)
{
    return windowClass == kFloatingWindowClass || windowClass == kUtilityWindowClass ||
           windowClass == kHelpWindowClass || windowClass == kToolbarWindowClass || windowClass == kOverlayWindowClass;
}

} // namespace

namespace CarbonStandIn {

bool IsWindowValid(WindowRef window)
{
    return IsValid(window);
}

} // namespace CarbonStandIn

// Also covers a window whose last reference goes without DisposeWindow, which would otherwise
// leave dangling pointers in the window list and in s_Active.
OpaqueWindowPtr::~OpaqueWindowPtr()
{
    CarbonStandIn::DropWindowViews(this);
    s_Alive.erase(std::remove(s_Alive.begin(), s_Alive.end(), this), s_Alive.end());
    s_Windows.erase(std::remove(s_Windows.begin(), s_Windows.end(), this), s_Windows.end());
    if (s_Active == this)
        s_Active = nullptr;
}

extern "C" {

OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow)
{
    if (!contentBounds || !outWindow)
        return paramErr;
    WindowRef window = new OpaqueWindowPtr;
    window->m_Class = windowClass;
    window->m_Attributes = attributes;
    window->m_Bounds = *contentBounds;
    // The back pointer lets GetWindowFromPort and GetPortBounds get from a port to its window.
    window->m_Port.m_Window = window;
    s_Alive.push_back(window);
    s_Windows.insert(s_Windows.begin(), window);
    *outWindow = window;
    return noErr;
}

void DisposeWindow(WindowRef window)
{
    if (!IsValid(window))
    {
        Report("DisposeWindow of an invalid window");
        return;
    }
    // All bookkeeping comes before CFRelease, which may destroy the object; the window must not be
    // touched after it. If someone else holds a reference, the object stays in s_Alive with
    // m_Valid false, so a second DisposeWindow only prints a message instead of releasing again.
    window->m_Valid = false;
    window->m_Visible = false;
    s_Windows.erase(std::remove(s_Windows.begin(), s_Windows.end(), window), s_Windows.end());
    if (s_Active == window)
        s_Active = nullptr;
    CFRelease(window);
}

Boolean IsValidWindowPtr(WindowRef window)
{
    return IsValid(window);
}

OSStatus GetWindowClass(WindowRef window, WindowClass* outClass)
{
    if (!IsValid(window) || !outClass)
        return errInvalidWindowPtr;
    *outClass = window->m_Class;
    return noErr;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes)
{
    if (!IsValid(window) || !outAttributes)
        return errInvalidWindowPtr;
    *outAttributes = window->m_Attributes;
    return noErr;
}

// The region is ignored, and a missing out pointer gives the same error as an invalid window.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode, Rect* outBounds)
{
    if (!IsValid(window) || !outBounds)
        return errInvalidWindowPtr;
    *outBounds = window->m_Bounds;
    return noErr;
}

OSStatus SetWindowBounds(WindowRef window, WindowRegionCode, const Rect* bounds)
{
    if (!IsValid(window) || !bounds)
        return errInvalidWindowPtr;
    window->m_Bounds = *bounds;
    return noErr;
}

void SizeWindow(WindowRef window, short width, short height, Boolean)
{
    if (!IsValid(window))
        return;
    // The top left corner stays put: with left 100, a width of 300 puts right at 400.
    window->m_Bounds.right = static_cast<short>(window->m_Bounds.left + width);
    window->m_Bounds.bottom = static_cast<short>(window->m_Bounds.top + height);
}

void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front)
{
    if (!IsValid(window))
        return;
    Rect& bounds = window->m_Bounds;
    // Right and bottom are computed while left and top still hold the old position. Moving left
    // 10, right 110 to 50 gives right 50 + 100 = 150; with left assigned first, the width would
    // come out as 60.
    bounds.right = static_cast<short>(hGlobal + (bounds.right - bounds.left));
    bounds.bottom = static_cast<short>(vGlobal + (bounds.bottom - bounds.top));
    bounds.left = hGlobal;
    bounds.top = vGlobal;
    if (front)
        ToFront(window);
}

void ShowWindow(WindowRef window)
{
    if (IsValid(window))
        window->m_Visible = true;
}

void HideWindow(WindowRef window)
{
    // Hiding changes neither the place in the list nor the active window, so a hidden window can
    // still be active.
    if (IsValid(window))
        window->m_Visible = false;
}

Boolean IsWindowVisible(WindowRef window)
{
    return IsValid(window) && window->m_Visible;
}

void BringToFront(WindowRef window)
{
    if (IsValid(window))
        ToFront(window);
}

void SelectWindow(WindowRef window)
{
    if (!IsValid(window))
        return;
    ToFront(window);
    s_Active = window;
}

OSStatus ActivateWindow(WindowRef window, Boolean activate)
{
    if (!IsValid(window))
        return errInvalidWindowPtr;
    // Deactivating a window that is not the active one succeeds and leaves the active one alone.
    // The front-to-back order does not change either, unlike in SelectWindow.
    if (activate)
        s_Active = window;
    else if (s_Active == window)
        s_Active = nullptr;
    return noErr;
}

Boolean IsWindowActive(WindowRef window)
{
    return IsValid(window) && s_Active == window;
}

OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title)
{
    if (!IsValid(window))
        return errInvalidWindowPtr;
    if (!title)
        return paramErr;
    // The maximum size does not count the terminating null, hence the extra byte. CoreFoundation
    // answers -1 for a size it cannot represent, which makes the sum 0; the next line then still
    // allocates one byte.
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(title), kCFStringEncodingUTF8) + 1;
    std::vector<char> text(static_cast<size_t>(size > 0 ? size : 1), '\0');
    if (!CFStringGetCString(title, text.data(), static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8))
        return paramErr;
    // Reached only after a successful conversion, so a failed call keeps the old title. The copy
    // ends at the first null character.
    window->m_Title = text.data();
    return noErr;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle)
{
    if (!outTitle)
        return paramErr;
    *outTitle = nullptr;
    if (!IsValid(window))
        return errInvalidWindowPtr;
    if (window->m_TitleUnreadable)
        return paramErr;
    *outTitle = CFStringCreateWithCString(nullptr, window->m_Title.c_str(), kCFStringEncodingUTF8);
    return *outTitle ? noErr : paramErr;
}

WindowRef FrontNonFloatingWindow(void)
{
    for (WindowRef window : s_Windows)
        if (window->m_Visible && !IsFloatingClass(window->m_Class))
            return window;
    return nullptr;
}

WindowRef FrontWindow(void)
{
    for (WindowRef window : s_Windows)
        if (window->m_Visible)
            return window;
    return nullptr;
}

WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, Boolean mustBeVisible)
{
    auto position = s_Windows.begin();
    if (window)
    {
        // The starting window is only compared by address and may be hidden or of another class. A
        // disposed one is no longer in the list and ends the search with null. With A (document),
        // B (floating) and C (document) from front to back, asking for the document class after A
        // answers C.
        position = std::find(s_Windows.begin(), s_Windows.end(), window);
        if (position == s_Windows.end())
            return nullptr;
        ++position;
    }
    for (; position != s_Windows.end(); ++position)
        if ((*position)->m_Class == windowClass && (!mustBeVisible || (*position)->m_Visible))
            return *position;
    return nullptr;
}

CGrafPtr GetWindowPort(WindowRef window)
{
    // Asks for a living window, not a valid one, so a disposed window that is still retained keeps
    // giving its port.
    return IsAlive(window) ? &window->m_Port : nullptr;
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
    return port && IsAlive(port->m_Window) ? port->m_Window : nullptr;
}

Rect* GetPortBounds(CGrafPtr port, Rect* outBounds)
{
    if (!outBounds)
        return nullptr;
    *outBounds = Rect{0, 0, 0, 0};
    if (!port || !IsAlive(port->m_Window))
        return outBounds;
    if (port->m_OwnBounds)
        *outBounds = port->m_Bounds;
    else
    {
        // Shifts the content to a zero origin: top 20, left 10, bottom 220, right 310 gives (0, 0,
        // 200, 300).
        const Rect& content = port->m_Window->m_Bounds;
        *outBounds = Rect{0, 0, static_cast<short>(content.bottom - content.top),
                          static_cast<short>(content.right - content.left)};
    }
    return outBounds;
}

void CarbonStandInSetPortBounds(CGrafPtr port, const Rect* bounds)
{
    if (!port)
        return;
    // Null only clears the flag, after which GetPortBounds follows the window's size again.
    port->m_OwnBounds = bounds != nullptr;
    if (bounds)
        port->m_Bounds = *bounds;
}

void CarbonStandInSetTitleUnreadable(WindowRef window, Boolean unreadable)
{
    if (IsAlive(window))
        window->m_TitleUnreadable = unreadable != 0;
}

long CarbonStandInWindowCount(void)
{
    // Hidden windows count too, since hiding does not take them out of the list.
    return static_cast<long>(s_Windows.size());
}

} // extern "C"
