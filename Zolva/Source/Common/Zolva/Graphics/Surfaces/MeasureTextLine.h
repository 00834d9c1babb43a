#pragma once

#include "Zolva/Core/Core/C2DSize.h"

namespace Zolva {
namespace Graphics {

class IDrawSurface;
class IFont;

// The size of one line of text in the font (or the surface's current font when none is given), measured on the
// surface or, without one, on a throw-away 2 × 2 bitmap surface. The surface's pen colour and native state are
// as before; its font is the given one afterwards (fonts are not part of the saved state).
Core::C2DSize MeasureTextLine(const char* text, const IFont* font, IDrawSurface* surface);

} // namespace Graphics
} // namespace Zolva
