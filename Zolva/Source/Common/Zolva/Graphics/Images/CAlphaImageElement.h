#pragma once

#include "Zolva/Graphics/Images/CImageElement.h"

#include <cstdint>

namespace Zolva {
namespace Graphics {

// An image element drawn with a constant opacity (255 fully opaque); used for every picture with an alpha channel.
class CAlphaImageElement : public CImageElement
{
public:
    CAlphaImageElement(const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity);

    bool IsAlpha() const override;
    uint8_t GetOpacity() const { return m_Opacity; }

protected:
    void DrawImagePart(IDrawSurface& surface, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                       const Core::C2DSize& size) const override;

private:
    uint8_t m_Opacity;
};

} // namespace Graphics
} // namespace Zolva
