#pragma once

// Geometry, visibility, stacking and relations of native windows in the framework's screen coordinates (origin
// at the top left of the main screen, y down). Each operation first checks that the handle is a window: with
// none or another object, commands do nothing and queries answer zero, false or none. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <Foundation/NSGeometry.h>
#include <Foundation/NSObject.h>

namespace Zolva {
namespace GUI {
namespace Private {

Core::C2DSize GetWindowSize(id window);
// Keeps the window's top edge; the window is redisplayed.
void SetWindowSize(id window, const Core::C2DSize& size);
// (dx, dy) in screen pixels; a positive dy moves the window down.
void MoveWindowBy(id window, const Core::C2DVector& offset);
// Places the frame's top-left corner.
void SetWindowTopLeft(id window, const Core::C2DPoint& point);
Core::C2DPoint GetWindowPosition(id window);
Core::C2DSize GetWindowClientSize(id window);
// The content area in screen coordinates.
Core::C2DRectangle GetWindowClientRect(id window);
void ShowWindow(id window, bool show);
// Leaves its parent's child windows, then closes.
void CloseWindow(id window);
void ActivateWindow(id window);
void ShowWindowOnTop(id window);
void MakeKeyWindow(id window);
bool IsKeyWindow(id window);
void SetWindowAlpha(id window, float alpha);
// A new window of the class (retain count 1) whose frame is the rectangle (framework screen coordinates) for the
// style mask of the base class, buffered, recalculating its key-view loop itself; none when it cannot be made.
id CreateWindowOfClass(Class cls, Class baseClass, const Core::C2DRectangle& frame, unsigned long styleMask);
// After the window's owner has taken it: the window is released when closed and its key-view loop is built.
void FinishWindowSetUp(id window);
// Hides the zoom and minimise buttons of the window's title bar.
void HideZoomAndMinimizeButtons(id window);
void CenterWindow(id window);
// Runs the application modally for the window (kept alive meanwhile) until the modal session stops.
void RunModalWindow(id window);
void StopModal();
// Hands the event to the window as if it had received it.
void SendEventToWindow(id window, NSEvent* event);
// The notifications of a window that its framework object observes.
enum EWindowNotification
{
    kWindowDidResize,
    kWindowDidMove,
    kWindowWillClose
};
// The observer's method of the selector name receives the window's notification.
void AddWindowObserver(id observer, const char* selector, EWindowNotification notification, id window);
void RemoveWindowObserver(id observer, EWindowNotification notification, id window);
// The window whose child window the window is; none.
id GetParentWindowOf(id window);
// Raises the window's level to the other window's when it is lower.
void RaiseWindowLevel(id window, id other);
// The window's content view; none without a window.
id GetWindowContentView(id window);
// Makes the view (none: nothing) the window's content view, the window's content taking the view's size.
void SetWindowContentView(id window, id view);
bool IsWindowVisible(id window);
// The alpha value is exactly 1.
bool IsWindowOpaque(id window);
// UTF-8; none is "".
void SetWindowTitle(id window, const char* title);
void GetWindowTitle(id window, Core::CCharString& title);
// A framework window's owner (CWindowBase_GetOwningWindow), else the parent window.
id GetWindowOwner(id window);
// Makes the window a child window of the parent (none: of no window); it rises to the parent's level.
void SetWindowParent(id window, id parent);
id GetKeyWindow();
// Between screen coordinates and the window's own (origin at the frame's top left).
void ScreenToWindow(id window, Core::C2DPoint& point);
void WindowToScreen(id window, Core::C2DPoint& point);
id GetMainScreen();
NSRect GetMainScreenFrame();
Core::C2DRectangle GetMainScreenRect();

} // namespace Private
} // namespace GUI
} // namespace Zolva
