#pragma once

#include <CoreGraphics/CGContext.h>

namespace Zolva {
namespace Graphics {

class IDrawSurface;

// A new surface over a context already flipped to the framework's coordinates (caller owns): the bitmap surface
// for a bitmap context, else a CDrawSurface; null for a null context. The surface takes over one reference of
// the context: a caller that keeps the context detaches it before deleting the surface.
IDrawSurface* CreateDrawSurface(CGContextRef context);

} // namespace Graphics
} // namespace Zolva
