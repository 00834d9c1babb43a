#pragma once

#include <CoreGraphics/CGContext.h>

namespace Zolva {
namespace Graphics {

class IDrawSurface;

// A new surface over a bitmap context (caller owns): the software surface of its format for 8, 16, 24 and 32
// bits per pixel, else a CBitmapSurface. The context serves as drawing and bitmap context; the surface
// takes over one reference of it. Null when the context is not a bitmap context (the reference stays the
// caller's).
IDrawSurface* CreateBitmapSurface(CGContextRef context);

} // namespace Graphics
} // namespace Zolva
