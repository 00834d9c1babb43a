/*
 * Measures a text by handing all arguments unchanged to MeasureTextLine and returning its size as
 * it is; keeps no state.
 */
#include "Zolva/Graphics/Text/MeasureTextExtent.h"

#include "Zolva/Graphics/Surfaces/MeasureTextLine.h"

namespace Zolva {
namespace Graphics {

Core::C2DSize MeasureTextExtent(const char* text, const CTextFormat& format, int width, const IFont* font,
                                IDrawSurface* surface)
{
    return MeasureTextLine(text, format, width, font, surface);
}

} // namespace Graphics
} // namespace Zolva
