#pragma once

#include "Zolva/Graphics/Bitmaps/CBitmapAdapter.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"

namespace Zolva {
namespace Graphics {

// A surface over a bitmap: it draws through the drawing context (one reference owned) into the pixels of the
// bitmap context, which it views without owning. Usually both are the same flipped bitmap context.
class CBitmapSurface : public CDrawSurface
{
public:
    CBitmapSurface(CGContextRef drawingContext, CGContextRef bitmapContext);
    ~CBitmapSurface() override;

    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;
    // The user-space offset set by Translate on a flipped bitmap context: (tx, height − ty), rounded.
    Core::C2DVector GetTranslation() const override;

private:
    CBitmapAdapter m_Bitmap;
};

} // namespace Graphics
} // namespace Zolva
