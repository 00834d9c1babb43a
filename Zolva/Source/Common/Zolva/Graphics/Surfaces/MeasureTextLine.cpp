#include "Zolva/Graphics/Surfaces/MeasureTextLine.h"

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Fonts/IFont.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

Core::C2DSize MeasureTextLine(const char* text, const IFont* font, IDrawSurface* surface)
{
    if (surface)
    {
        surface->SaveState();
        if (font)
            surface->SetFont(*font);
        const Core::C2DSize extent = surface->GetTextExtent(text);
        surface->RestoreState();
        return extent;
    }
    CDIBBitmap scratch(Core::C2DSize(2, 2), 32);
    IDrawSurface* own = scratch.GetSurface();
    if (!own)
        return Core::C2DSize();
    const Core::C2DSize extent = MeasureTextLine(text, font, own);
    delete own;
    return extent;
}

} // namespace Graphics
} // namespace Zolva
