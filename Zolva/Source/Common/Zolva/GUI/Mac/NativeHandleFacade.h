#pragma once

// Operations on a native view or window handle whose maker is unknown: when the handle belongs to a framework
// object (its own or an adapter), the object performs the operation, so that its state and events stay
// consistent; otherwise the native operation runs. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>

namespace Zolva {
namespace GUI {

void NativeViewMove(NSView* view, const Core::C2DVector& offset);
void NativeViewSetVisible(NSView* view, bool visible);
void NativeViewSetEnabled(NSView* view, bool enabled);
void NativeViewSetSize(NSView* view, const Core::C2DSize& size);
void NativeViewDestroy(NSView* view);
void NativeViewBringToFront(NSView* view);
void NativeViewPlaceAbove(NSView* view, NSView* other);
void NativeViewSetFocus(NSView* view);
void NativeViewScreenToClient(NSView* view, Core::C2DPoint& point);
void NativeViewClientToScreen(NSView* view, Core::C2DPoint& point);
// Keeps the view's position relative to its parent.
void NativeViewSetParent(NSView* view, NSView* parent);
bool NativeViewIsShown(NSView* view);
bool NativeViewIsOpaque(NSView* view);
Core::C2DPoint NativeViewGetPositionInParent(NSView* view);
Core::C2DPoint NativeViewGetPosition(NSView* view);
Core::C2DPoint NativeViewGetScreenPosition(NSView* view);
Core::C2DSize NativeViewGetSize(NSView* view);
Core::C2DSize NativeViewGetNativeSize(NSView* view);
Core::C2DRectangle NativeViewGetBounds(NSView* view);
NSView* NativeViewGetParent(NSView* view);
NSWindow* NativeViewGetWindow(NSView* view);
bool NativeViewHasFocus(NSView* view);
bool NativeViewHitTest(NSView* view, const Core::C2DPoint& point);

void NativeWindowSetPosition(NSWindow* window, const Core::C2DPoint& position);
void NativeWindowMove(NSWindow* window, const Core::C2DVector& offset);
void NativeWindowSetVisible(NSWindow* window, bool visible);
void NativeWindowClose(NSWindow* window);
void NativeWindowSetAlpha(NSWindow* window, float alpha);
bool NativeWindowIsVisible(NSWindow* window);
bool NativeWindowIsOpaque(NSWindow* window);
Core::C2DSize NativeWindowGetSize(NSWindow* window);
Core::C2DPoint NativeWindowGetPosition(NSWindow* window);
NSWindow* NativeWindowGetOwner(NSWindow* window);
// A framework window gets the parent as its owner (it closes with it); a foreign window becomes a child window.
void NativeWindowSetParent(NSWindow* window, NSWindow* parent);
NSWindow* NativeGetKeyWindow();
void NativeWindowGetTitle(NSWindow* window, Core::CCharString& title);

// The rectangle's top-left corner.
Core::C2DPoint RectGetPosition(const Core::C2DRectangle& rectangle);

} // namespace GUI
} // namespace Zolva
