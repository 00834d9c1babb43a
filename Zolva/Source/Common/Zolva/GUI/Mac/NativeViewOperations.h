#pragma once

// Geometry, visibility, stacking and focus of native views in the framework's coordinates (Cocoa conversions in
// NativeCoordinates.h). Each operation first checks that the handle is a view: with none or another object,
// commands do nothing and queries answer zero, false or none. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <Foundation/NSObject.h>

namespace Zolva {
namespace GUI {
namespace Private {

void InvalidateViewRect(id view, const Core::C2DRectangle& rectangle);
void InvalidateView(id view);
// Moves the frame origin by (dx, -dy); (0, 0) does nothing.
void MoveViewBy(id view, const Core::C2DVector& offset);
// The position in the superview, keeping the size; not for a window's content view.
void SetViewPosition(id view, const Core::C2DPoint& position);
// A framework view keeps its top-left corner; a foreign view keeps its Cocoa origin unless it says otherwise
// (vxnExtShouldNotMoveWhileResize). A foreign unflipped container moves the framework subviews (and those
// that answer NO) so that they keep their distance from its top edge; a window's content view resizes its
// window, keeping the window's top edge.
void SetViewSize(id view, const Core::C2DSize& size);
Core::C2DSize GetViewSize(id view);
// The position in the superview; (0, 0) for a window's content view.
Core::C2DPoint GetViewPosition(id view);
Core::C2DRectangle GetViewBounds(id view);
Core::C2DPoint GetViewScreenPosition(id view);
void SetViewVisible(id view, bool visible);
// Only for views that answer setEnabled:.
void SetViewEnabled(id view, bool enabled);
// The view's opacity, 0 ... 1.
void SetViewAlpha(id view, float alpha);
// Not hidden and no hidden ancestor.
bool IsViewShown(id view);
bool IsViewOpaque(id view);
void RemoveViewFromParent(id view);
void BringViewToFront(id view);
void PlaceViewAbove(id view, id other);
// Makes the view its window's first responder and the window the key window.
void FocusView(id view);
// Makes the view's window its own first responder, so that the view (and any other) loses the keyboard focus;
// false outside a window.
bool ClearWindowFocus(id view);
bool ViewHasFocus(id view);
// Whether the point (in the view's framework coordinates) hits the view or one of its subviews.
bool HitTestView(id view, const Core::C2DPoint& point);
// Moves the view into the new parent, keeping its framework position relative to its parent.
void SetViewParent(id view, id parent);
// None for a window's content view.
id GetParentView(id view);
id GetViewWindow(id view);
void ScreenToView(id view, Core::C2DPoint& point);
void ViewToScreen(id view, Core::C2DPoint& point);
// Sends vxnExtSetShouldNotMoveWhileResize: YES when the view answers it.
void SetShouldNotMoveWhileResize(id view);
// Whether the view is its window's content view.
bool IsContentView(id view);
// A new view of the class (retain count 1) with the frame (framework coordinates of the parent); none when it
// cannot be made.
id CreateViewOfClass(Class cls, id parent, const Core::C2DRectangle& frame);
void AddSubview(id parent, id view);
void ReleaseView(id view);
// The view posts its frame changes to its own method of the selector name, or stops doing so.
void ObserveViewFrame(id view, const char* selector);
void StopObservingViewFrame(id view);
// A new tracking area (retain count 1) over the view's bounds whose owner receives the pointer's entering, moving,
// leaving and cursor updates while the application is active, added to the view; RemoveTrackingArea takes it
// off again.
id AddViewTrackingArea(id view, id owner);
void RemoveViewTrackingArea(id view, id area);
void ReleaseTrackingArea(id area);
void DisplayViewIfNeeded(id view);
// The view's own hidden flag (not its ancestors').
bool IsViewHidden(id view);
// Whether the view is the deepest view of its view tree under the event's position in the window.
bool IsViewUnderEvent(id view, NSEvent* event);
// In an unflipped view whose height changed by the difference, moves the subviews that keep their distance from
// the top edge: those that answer vxnExtShouldNotMoveWhileResize NO, and the framework's views that do not answer.
void MoveSubviewsWithTopEdge(id view, int difference);
// Whether the view can take the keyboard focus by key-view navigation (canBecomeKeyView).
bool CanViewBecomeKeyView(id view);
// The number of subviews of the view (0 without a view) and, for a valid index, the subview (else none).
int GetSubviews(NSView* view, int index, NSView*& subview);

} // namespace Private
} // namespace GUI
} // namespace Zolva
