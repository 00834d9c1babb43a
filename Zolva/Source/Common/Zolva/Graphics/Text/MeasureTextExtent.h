#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"

namespace Zolva {
namespace Graphics {

class CTextFormat;
class IDrawSurface;
class IFont;

// The size of a text under a format, as the surface's formatted GetTextExtent answers it: measured on the
// surface or, without one, on a throw-away 2 × 2 bitmap surface, in the font (or the surface's current font when
// none is given). The width is handed to the surface unchanged. The surface's pen colour and native state are as
// before. Keeps nothing between calls; calls on different threads with their own surfaces do not meet.
Core::C2DSize MeasureTextExtent(const char* text, const CTextFormat& format, int width, const IFont* font,
                                IDrawSurface* surface);

} // namespace Graphics
} // namespace Zolva
