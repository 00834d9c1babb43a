#pragma once

#include "Zolva/Graphics/Bitmaps/IRGBPixelAccess.h"

namespace Zolva {
namespace Graphics {

// Pixel access to a buffer in the format of the iterator I. The origin offset is added to every point; points
// outside width × height read black and are not written. The buffer belongs to the bitmap.
template <class I>
class TDIBPixelAccess : public IRGBPixelAccess
{
public:
    typedef typename I::Unit Unit;

    // stride in units of the format (bytes for 8 and 24 bits, words for 16 and 32 bits).
    TDIBPixelAccess(void* bits, int width, int height, int stride, const Core::C2DPoint& origin = Core::C2DPoint())
        : m_pBits(static_cast<Unit*>(bits)), m_Width(width), m_Height(height), m_Stride(stride), m_Origin(origin)
    {
    }

    Core::CRGBColor GetPixel(const Core::C2DPoint& point) const override
    {
        const Unit* pixel = Locate(point);
        return pixel ? I::Read(pixel) : Core::CRGBColor();
    }

    void SetPixel(const Core::C2DPoint& point, const Core::CRGBColor& color) override
    {
        if (Unit* pixel = Locate(point))
            I::Store(pixel, I::GetPenValue(color));
    }

    int GetStride() const { return m_Stride; }

private:
    Unit* Locate(const Core::C2DPoint& point) const
    {
        const long x = static_cast<long>(point.GetX()) + m_Origin.GetX();
        const long y = static_cast<long>(point.GetY()) + m_Origin.GetY();
        if (!m_pBits || x < 0 || y < 0 || x >= m_Width || y >= m_Height)
            return nullptr;
        return I::At(m_pBits, m_Stride, static_cast<int>(x), static_cast<int>(y));
    }

    Unit* m_pBits;
    int m_Width;
    int m_Height;
    int m_Stride;
    Core::C2DPoint m_Origin;
};

} // namespace Graphics
} // namespace Zolva
