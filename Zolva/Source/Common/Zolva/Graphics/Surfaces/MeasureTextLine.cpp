#include "Zolva/Graphics/Surfaces/MeasureTextLine.h"

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Fonts/IFont.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

namespace {

// Runs a measurement between SaveState and RestoreState with the font set, on the surface or on a throw-away
// 2 × 2 bitmap surface (deleted before its bitmap).
template <class Measure>
Core::C2DSize MeasureOnSurface(const IFont* font, IDrawSurface* surface, Measure measure)
{
    if (surface)
    {
        surface->SaveState();
        if (font)
            surface->SetFont(*font);
        const Core::C2DSize extent = measure(*surface);
        surface->RestoreState();
        return extent;
    }
    CDIBBitmap scratch(Core::C2DSize(2, 2), 32);
    IDrawSurface* own = scratch.GetSurface();
    if (!own)
        return Core::C2DSize();
    const Core::C2DSize extent = MeasureOnSurface(font, own, measure);
    delete own;
    return extent;
}

} // namespace

Core::C2DSize MeasureTextLine(const char* text, const IFont* font, IDrawSurface* surface)
{
    return MeasureOnSurface(font, surface, [text](IDrawSurface& on) { return on.GetTextExtent(text); });
}

Core::C2DSize MeasureTextLine(const char* text, const CTextFormat& format, int maxWidth, const IFont* font,
                              IDrawSurface* surface)
{
    return MeasureOnSurface(font, surface,
                            [&](IDrawSurface& on) { return on.GetTextExtent(text, format, maxWidth); });
}

} // namespace Graphics
} // namespace Zolva
