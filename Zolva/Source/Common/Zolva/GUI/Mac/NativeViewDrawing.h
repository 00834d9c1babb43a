#pragma once

// Drawing a framework view inside its drawRect: through the view's drawing context. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <CoreGraphics/CGContext.h>

#include <vector>

namespace Zolva {
namespace GUI {
namespace Private {

// The drawing context of the view's drawRect: (the current graphics context's port) with its state saved, set up
// for the framework's coordinates (y down) when the view is not flipped, and retained once for the caller's draw
// surface; none outside drawing.
CGContextRef BeginViewDrawing(NSView* view);
// Restores the state that BeginViewDrawing saved.
void EndViewDrawing(CGContextRef context);
// Gives back the reference that BeginViewDrawing took (when no draw surface took it over).
void ReleaseViewDrawingContext(CGContextRef context);
// The rectangles being drawn, in the view's framework coordinates.
std::vector<Core::C2DRectangle> GetRectsBeingDrawn(NSView* view);

} // namespace Private
} // namespace GUI
} // namespace Zolva
