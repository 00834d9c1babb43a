/*
 * Ties a drawing surface to a view of the bitmap beneath it.
 */
#include "Zolva/Graphics/Surfaces/CBitmapSurface.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"

namespace Zolva {
namespace Graphics {


CBitmapSurface::CBitmapSurface(CGContextRef drawingContext, CGContextRef bitmapContext)
    : CDrawSurface(nullptr), m_Bitmap(bitmapContext)
{
    // The base starts without a context and takes over the reference here.
    AttachNativeContext(drawingContext);
}

CBitmapSurface::~CBitmapSurface()
{
    // The context is only borrowed, so the view must let go before it is destroyed.
    m_Bitmap.DetachNativeContext();
}

IBitmap* CBitmapSurface::GetBitmap()
{
    return &m_Bitmap;
}

const IBitmap* CBitmapSurface::GetBitmap() const
{
    return &m_Bitmap;
}

Core::C2DVector CBitmapSurface::GetTranslation() const
{
    const CGAffineTransform transform = CGContextGetCTM(GetNativeContext());
    // A height of 100 and ty of 90 give dy 10.
    const double dy = static_cast<double>(m_Bitmap.GetSize().GetHeight()) - RoundToInt(transform.ty);
    return Core::C2DVector(RoundToInt(transform.tx), TruncateToInt(dy));
}

} // namespace Graphics
} // namespace Zolva
