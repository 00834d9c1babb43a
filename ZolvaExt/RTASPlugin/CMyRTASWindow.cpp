/*
 * Keeps the editor's window above its parent and hands key-downs on to a host window. OnKey passes
 * them to ForwardKeyToHost, which walks the window list using IsOwnOrHigherWindow as its filter,
 * activates the first window left and resends the event. The title set in CreateNative is what the
 * filter later compares.
 */
#include "ZolvaExt/RTASPlugin/CMyRTASWindow.h"

#include "Zolva/GUI/Mac/CarbonBridge.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

#include <string>

namespace ZolvaExt {
namespace RTASPlugin {

using Zolva::GUI::Private::COSXNativeNSEvent;

const char* const CMyRTASWindow::kTitle = "__VXNCMyRTASWindow";

namespace {

// The document windows' class, the one the host's editor windows have.
const WindowClass kHostWindowClass = 6;

} // namespace

bool CMyRTASWindow::CreateNative(NSWindow* parent)
{
    SetTitle(kTitle);
    if (!CreateNativeWindow(nullptr, objc_getClass("NSWindow"), "CGUIWindow", 0))
        return false;
    ObjCSend<void, BOOL>(m_pWindow, "setExcludedFromWindowsMenu:", YES);
    ObjCSend<void, BOOL>(m_pWindow, "setHasShadow:", NO);
    EnsureContentWidget();
    SetParentWindow(parent, true);
    if (parent)
        ObjCSend<void, NSWindowOrderingMode, NSInteger>(m_pWindow, "orderWindow:relativeTo:", NSWindowAbove,
                                                         ObjCSend<NSInteger>(parent, "windowNumber"));
    return true;
}

void CMyRTASWindow::OnKey(COSXNativeNSEvent& event)
{
    NSEvent* nsEvent = event.GetNSEvent();
    // If the resent event arrives here again, the flag sends it to CWindow instead of forwarding
    // it endlessly.
    if (nsEvent && ObjCSend<NSEventType>(nsEvent, "type") == NSKeyDown && !m_ForwardingKey)
    {
        ForwardKeyToHost(event);
        return;
    }
    CWindow::OnKey(event);
}

void CMyRTASWindow::ForwardKeyToHost(COSXNativeNSEvent& event)
{
    m_ForwardingKey = true;
    // Goes from the front window through visible windows of the host's class. If none qualifies,
    // target ends null and the key is dropped.
    WindowRef target = FrontNonFloatingWindow();
    while (target && IsValidWindowPtr(target) && IsOwnOrHigherWindow(target))
        target = GetNextWindowOfClass(target, kHostWindowClass, true);
    if (target && IsValidWindowPtr(target))
    {
        ActivateWindow(target, true);
        ObjCSend<void, id>(NSApp, "sendEvent:", event.GetNSEvent());
    }
    m_ForwardingKey = false;
}

bool CMyRTASWindow::IsOwnOrHigherWindow(WindowRef window)
{
    if (!IsValidWindowPtr(window))
        return true;
    CFStringRef title = nullptr;
    // A window that cannot be identified counts as one to skip, so no key goes to it.
    if (CopyWindowTitleAsCFString(window, &title) != noErr || !title)
        return true;
    Zolva::Core::CCharString text;
    const bool read = Zolva::GUI::CFStringToString(title, text);
    // The copy call gave this function its own reference, released before either return below.
    CFRelease(title);
    if (!read || text == m_Title)
        return true;
    const NSInteger ownLevel = m_pWindow ? ObjCSend<NSInteger>(m_pWindow, "level") : 0;
    const id windows = ObjCSend(NSApp, "windows");
    const NSUInteger count = ObjCSend<NSUInteger>(windows, "count");
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id candidate = ObjCSend<id, NSUInteger>(windows, "objectAtIndex:", i);
        // Finds the Cocoa window behind the Carbon one to compare levels: with an own level of 3,
        // a window at 3 is skipped and one at 0 accepted. A window without a Cocoa counterpart is
        // accepted.
        if (Zolva::GUI::GetWindowRef(static_cast<NSWindow*>(candidate)) == window)
            return ObjCSend<NSInteger>(candidate, "level") >= ownLevel;
    }
    return false;
}

} // namespace RTASPlugin
} // namespace ZolvaExt
