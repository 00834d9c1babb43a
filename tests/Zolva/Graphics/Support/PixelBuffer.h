#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

#include <CoreGraphicsStandIn/StandIn.h>

#include <cstdint>
#include <vector>

namespace GraphicsTest {

// The 32-bit backing pixels of a headless window (0xAARRGGBB words, row 0 on top) and a window context over
// them, flipped to the framework's coordinates as the widget paint code does.
class CWindowPixels
{
public:
    CWindowPixels(int width, int height, uint32_t fill = 0xFFFFFFFFu)
        : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height, fill)
    {
    }

    // A new flipped window context (the caller owns one reference).
    CGContextRef CreateContext()
    {
        CGContextRef context = CGStandInWindowContextCreate(m_Pixels.data(), m_Width, m_Height, m_Width * 4);
        CGContextTranslateCTM(context, 0, m_Height);
        CGContextScaleCTM(context, 1, -1);
        CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        return context;
    }

    uint32_t At(int x, int y) const { return m_Pixels[static_cast<size_t>(y) * m_Width + x]; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    // The bounds of the pixels that differ from the fill, or an empty rectangle.
    Zolva::Core::C2DRectangle InkBounds(uint32_t fill = 0xFFFFFFFFu) const
    {
        int left = m_Width, top = m_Height, right = -1, bottom = -1;
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
                if (At(x, y) != fill)
                {
                    left = x < left ? x : left;
                    right = x > right ? x : right;
                    top = y < top ? y : top;
                    bottom = y > bottom ? y : bottom;
                }
        if (right < 0)
            return Zolva::Core::C2DRectangle();
        return Zolva::Core::C2DRectangle(left, top, right - left + 1, bottom - top + 1);
    }

    // Whether some pixel has more red than green and blue (red ink).
    bool HasReddish() const
    {
        for (uint32_t pixel : m_Pixels)
        {
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (r > g + 40 && r > b + 40)
                return true;
        }
        return false;
    }

private:
    int m_Width;
    int m_Height;
    std::vector<uint32_t> m_Pixels;
};

} // namespace GraphicsTest
