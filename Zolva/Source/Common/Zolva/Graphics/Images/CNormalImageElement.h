/*
 * Declares the opaque kind of image element, which supplies the two things the base class leaves
 * open: the alpha answer and the drawing of a part.
 */
#pragma once

#include "Zolva/Graphics/Images/CImageElement.h"

namespace Zolva {
namespace Graphics {

// An image element drawn opaque.
class CNormalImageElement : public CImageElement
{
public:
    CNormalImageElement(const ISharedImage& image, const ISharedBitmap* mask);

    bool IsAlpha() const override;

protected:
    void DrawImagePart(IDrawSurface& surface, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                       const Core::C2DSize& size) const override;
};

} // namespace Graphics
} // namespace Zolva
