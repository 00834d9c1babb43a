/*
 * Static pixel operations for 24-bit rows, where a unit is one byte and both strides and offsets
 * count bytes. A colour is packed once by GetPenValue, then written by Store or mixed in by Blend
 * at the address At returns.
 */
#pragma once

#include "Zolva/Graphics/Bitmaps/CDIB8MonoIterator.h"

namespace Zolva {
namespace Graphics {

// Pixels of three bytes blue, green, red; rows padded to 4 bytes.
class CDIB24BGRIterator
{
public:
    typedef uint8_t Unit;
    // 0xRRGGBB.
    typedef uint32_t Value;
    enum
    {
        BitsPerPixel = 24
    };

    // A width of 5 needs 15 bytes: (120 + 31) >> 3 = 18, and clearing the low two bits gives 16.
    static int GetStride(int width) { return ((width * 24 + 31) >> 3) & ~3; }
    static Unit* At(Unit* bits, int stride, int x, int y) { return bits + static_cast<long>(y) * stride + 3L * x; }
    static Value GetPenValue(const Core::CRGBColor& color)
    {
        return (static_cast<Value>(color.GetRed()) << 16) | (color.GetGreen() << 8) | color.GetBlue();
    }
    static void Store(Unit* pixel, Value value)
    {
        pixel[0] = static_cast<Unit>(value);
        pixel[1] = static_cast<Unit>(value >> 8);
        pixel[2] = static_cast<Unit>(value >> 16);
    }
    static Core::CRGBColor Read(const Unit* pixel) { return Core::CRGBColor(pixel[2], pixel[1], pixel[0]); }
    static void Blend(Unit* pixel, Value value, int alpha)
    {
        // Byte i pairs with bits 8i and up of the value, so blue comes first. An alpha of 255 does
        // not quite reach the source: from 0 towards 255 it gives 65025 >> 8 = 254.
        for (int i = 0; i < 3; ++i)
            pixel[i] = static_cast<Unit>(CDIB8MonoIterator::BlendChannel(pixel[i], (value >> (8 * i)) & 0xFF, alpha));
    }
};

} // namespace Graphics
} // namespace Zolva
