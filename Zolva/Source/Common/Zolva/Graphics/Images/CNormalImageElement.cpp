/*
 * Draws an image without an opacity of its own: the base class works out the part, and
 * DrawImagePart passes it to the surface.
 */
#include "Zolva/Graphics/Images/CNormalImageElement.h"

#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

CNormalImageElement::CNormalImageElement(const ISharedImage& image, const ISharedBitmap* mask)
    : CImageElement(image, mask)
{
}

bool CNormalImageElement::IsAlpha() const
{
    // Makes CImageCatalog::IsTransparent false for a slot holding this element.
    return false;
}

void CNormalImageElement::DrawImagePart(IDrawSurface& surface, const Core::C2DPoint& source,
                                        const Core::C2DPoint& destination, const Core::C2DSize& size) const
{
    surface.DrawImage(GetImage(), source, destination, size);
}

} // namespace Graphics
} // namespace Zolva
