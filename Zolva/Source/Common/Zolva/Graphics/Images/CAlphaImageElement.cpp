/*
 * Draws an image with one constant opacity: the base class works out the part to draw, and
 * DrawImagePart passes it to the surface with the stored opacity.
 */
#include "Zolva/Graphics/Images/CAlphaImageElement.h"

#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

CAlphaImageElement::CAlphaImageElement(const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity)
    : CImageElement(image, mask), m_Opacity(opacity)
{
}

bool CAlphaImageElement::IsAlpha() const
{
    // True at opacity 255 too, so CImageCatalog::IsTransparent holds for such a slot.
    return true;
}

void CAlphaImageElement::DrawImagePart(IDrawSurface& surface, const Core::C2DPoint& source,
                                       const Core::C2DPoint& destination, const Core::C2DSize& size) const
{
    surface.DrawImage(GetImage(), source, destination, size, m_Opacity);
}

} // namespace Graphics
} // namespace Zolva
