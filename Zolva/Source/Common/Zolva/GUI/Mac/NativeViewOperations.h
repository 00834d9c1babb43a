#pragma once

// Geometry, visibility, stacking and focus of native views in the framework's coordinates (Cocoa conversions in
// NativeCoordinates.h). Each operation first checks that the handle is a view: with none or another object,
// commands do nothing and queries answer zero, false or none. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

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
// Not hidden and no hidden ancestor.
bool IsViewShown(id view);
bool IsViewOpaque(id view);
void RemoveViewFromParent(id view);
void BringViewToFront(id view);
void PlaceViewAbove(id view, id other);
// Makes the view its window's first responder and the window the key window.
void FocusView(id view);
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

} // namespace Private
} // namespace GUI
} // namespace Zolva
