/*
 * Holds clones of an image and an optional mask, and turns each drawing request into one
 * DrawImagePart call, which the subclass carries out.
 */
#include "Zolva/Graphics/Images/CImageElement.h"

#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Images/ISharedImage.h"

namespace Zolva {
namespace Graphics {

CImageElement::CImageElement(const ISharedImage& image, const ISharedBitmap* mask)
    : m_pImage(image.Clone()), m_pMask(mask ? mask->Clone() : nullptr)
{
}

CImageElement::~CImageElement()
{
    delete m_pImage;
    delete m_pMask;
}

void CImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination) const
{
    DrawImagePart(surface, Core::C2DPoint(0, 0), destination, m_pImage->GetSize());
}

void CImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                             const Core::C2DPoint& destination) const
{
    // For a 10 × 10 image, a source at (6, 0) of size 8 × 4 is cut to 4 × 4 at (6, 0).
    const Core::C2DRectangle part = source.GetIntersection(Core::C2DRectangle(Core::C2DPoint(0, 0), m_pImage->GetSize()));
    DrawImagePart(surface, part.GetPosition(), destination, part.GetSize());
}

} // namespace Graphics
} // namespace Zolva
