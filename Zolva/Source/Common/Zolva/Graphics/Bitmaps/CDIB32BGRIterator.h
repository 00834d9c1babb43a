#pragma once

#include "Zolva/Graphics/Bitmaps/CDIB8MonoIterator.h"

namespace Zolva {
namespace Graphics {

// Pixels of one 32-bit word 0xAARRGGBB (bytes in memory blue, green, red, alpha); the stride is the width.
class CDIB32BGRIterator
{
public:
    typedef uint32_t Unit;
    typedef uint32_t Value;
    enum
    {
        BitsPerPixel = 32
    };

    static int GetStride(int width) { return width; }
    static Unit* At(Unit* bits, int stride, int x, int y) { return bits + static_cast<long>(y) * stride + x; }
    static Value GetPenValue(const Core::CRGBColor& color)
    {
        return 0xFF000000u | (static_cast<Value>(color.GetRed()) << 16) | (color.GetGreen() << 8) | color.GetBlue();
    }
    static void Store(Unit* pixel, Value value) { *pixel = value; }
    static Core::CRGBColor Read(const Unit* pixel)
    {
        return Core::CRGBColor(static_cast<unsigned char>(*pixel >> 16), static_cast<unsigned char>(*pixel >> 8),
                               static_cast<unsigned char>(*pixel));
    }
    // Colour channels as d + floor(a (s − d) / 256); alpha becomes a + floor((255 − a) dA / 256).
    static void Blend(Unit* pixel, Value value, int alpha)
    {
        const Unit d = *pixel;
        Unit result = 0;
        for (int shift = 0; shift < 24; shift += 8)
            result |= static_cast<Unit>(CDIB8MonoIterator::BlendChannel((d >> shift) & 0xFF, (value >> shift) & 0xFF, alpha))
                      << shift;
        const Unit destinationAlpha = d >> 24;
        result |= static_cast<Unit>(alpha + (((255 - alpha) * static_cast<int>(destinationAlpha)) >> 8)) << 24;
        *pixel = result;
    }
};

} // namespace Graphics
} // namespace Zolva
