#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

namespace Zolva {
namespace Graphics {

class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

// A picture as a drawer shows it: a share of the image, an optional mouse mask (a bitmap whose brightness says
// where the picture can be clicked) and how it is drawn. Owns its shares.
class CImageElement
{
public:
    // Keeps clones of the image and of the mask (when given).
    CImageElement(const ISharedImage& image, const ISharedBitmap* mask);
    virtual ~CImageElement();

    CImageElement(const CImageElement&) = delete;
    CImageElement& operator=(const CImageElement&) = delete;

    // The whole image with its top-left corner at the destination.
    virtual void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) const;
    // The part of the image inside the source rectangle (cut to the image) at the destination.
    virtual void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination) const;
    virtual bool IsAlpha() const = 0;

    const ISharedImage& GetImage() const { return *m_pImage; }
    const ISharedBitmap* GetMask() const { return m_pMask; }

protected:
    // Draws the image part the element's way (opaque or with its opacity).
    virtual void DrawImagePart(IDrawSurface& surface, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                               const Core::C2DSize& size) const = 0;

private:
    ISharedImage* m_pImage;
    ISharedBitmap* m_pMask;
};

} // namespace Graphics
} // namespace Zolva
