#include "Zolva/Graphics/Surfaces/CBitmapSurface.h"

#include <climits>

namespace Zolva {
namespace Graphics {

namespace {

int Round(double value)
{
    value += 0.5;
    if (!(value > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(value);
}

} // namespace

CBitmapSurface::CBitmapSurface(CGContextRef drawingContext, CGContextRef bitmapContext)
    : CDrawSurface(nullptr), m_Bitmap(bitmapContext)
{
    AttachNativeContext(drawingContext);
}

CBitmapSurface::~CBitmapSurface()
{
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
    const long dy = static_cast<long>(m_Bitmap.GetSize().GetHeight()) - Round(transform.ty);
    return Core::C2DVector(Round(transform.tx), static_cast<int>(dy < INT_MIN ? INT_MIN : (dy > INT_MAX ? INT_MAX : dy)));
}

} // namespace Graphics
} // namespace Zolva
