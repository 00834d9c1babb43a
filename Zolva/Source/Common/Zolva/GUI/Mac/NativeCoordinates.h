#pragma once

// Conversions between the framework's coordinates (integer pixels, origin at the top left, y down) and Cocoa's
// (floating point, origin at the bottom left, y up, except in flipped views), against a reference object R - a
// view, a window or a screen - whose frame height is H: y' = max(0, H - 1) - y for a point, and
// y' = max(0, H - 1) - y - max(0, h - 1) for a rectangle of height h. Against a flipped view or none nothing
// changes. Any thread that may touch the reference.

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

#include <Foundation/NSGeometry.h>
#include <Foundation/NSObject.h>

namespace Zolva {
namespace GUI {
namespace Private {

// Float to int without undefined behaviour: truncation toward zero for coordinates, rounding (0.5 added, then
// truncated) for sizes; both saturate at the int range and give 0 for NaN.
int TruncateToInt(double value);
int RoundToInt(double value);

// Against an explicit height.
NSPoint PointToCocoa(const Core::C2DPoint& point, double height);
Core::C2DPoint PointFromCocoa(NSPoint point, double height);
NSRect RectToCocoa(const Core::C2DRectangle& rectangle, double height);
Core::C2DRectangle RectFromCocoa(NSRect rectangle, double height);

// Against a reference object (a view, a window or a screen; none or a flipped view: no change).
NSPoint PointToCocoa(id reference, const Core::C2DPoint& point);
Core::C2DPoint PointFromCocoa(id reference, NSPoint point);
NSRect RectToCocoa(id reference, const Core::C2DRectangle& rectangle);
Core::C2DRectangle RectFromCocoa(id reference, NSRect rectangle);
// A point in Cocoa's coordinates of the view's superview (without superview: of the view's frame origin's space)
// in the view's framework coordinates.
Core::C2DPoint PointFromSuperview(id view, NSPoint point);
// The view's frame origin in Cocoa's coordinates of its superview, truncated.
Core::C2DPoint GetViewCocoaOrigin(id view);

} // namespace Private
} // namespace GUI
} // namespace Zolva
