#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"

namespace Zolva {
namespace Graphics {

class CTextFormat;
class IDrawSurface;
class IFont;

// The size of one line of text in the font (or the surface's current font when none is given), measured on the
// surface or, without one, on a throw-away 2 × 2 bitmap surface. The surface's pen colour and native state are
// as before; its font is the given one afterwards (fonts are not part of the saved state).
Core::C2DSize MeasureTextLine(const char* text, const IFont* font, IDrawSurface* surface);
// The same under a text format with a maximum width (0: no limit), as MeasureTextExtent.
Core::C2DSize MeasureTextLine(const char* text, const CTextFormat& format, int maxWidth, const IFont* font,
                              IDrawSurface* surface);


} // namespace Graphics
} // namespace Zolva
