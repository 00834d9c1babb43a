#pragma once

#include "Zolva/Graphics/Bitmaps/CDIB8MonoIterator.h"

namespace Zolva {
namespace Graphics {

// Pixels of one 16-bit word: bits 10-14 red, 5-9 green, 0-4 blue (values 0-31); bit 15 ignored.
class CDIB16BGRIterator
{
public:
    typedef uint16_t Unit;
    typedef uint16_t Value;
    enum
    {
        BitsPerPixel = 16
    };

    // Units per row: the width rounded up to an even number.
    static int GetStride(int width) { return width + (width & 1); }
    static Unit* At(Unit* bits, int stride, int x, int y) { return bits + static_cast<long>(y) * stride + x; }
    static Value GetPenValue(const Core::CRGBColor& color)
    {
        return static_cast<Value>(((color.GetRed() << 7) & 0x7C00) | ((color.GetGreen() << 2) & 0x3E0) |
                                  (color.GetBlue() >> 3));
    }
    static void Store(Unit* pixel, Value value) { *pixel = value; }
    static Core::CRGBColor Read(const Unit* pixel)
    {
        return Core::CRGBColor(static_cast<unsigned char>((*pixel >> 10) & 31),
                               static_cast<unsigned char>((*pixel >> 5) & 31), static_cast<unsigned char>(*pixel & 31));
    }
    // Each 5-bit field blended on its own.
    static void Blend(Unit* pixel, Value value, int alpha)
    {
        const int d = *pixel;
        const int r = CDIB8MonoIterator::BlendChannel((d >> 10) & 31, (value >> 10) & 31, alpha);
        const int g = CDIB8MonoIterator::BlendChannel((d >> 5) & 31, (value >> 5) & 31, alpha);
        const int b = CDIB8MonoIterator::BlendChannel(d & 31, value & 31, alpha);
        *pixel = static_cast<Unit>((d & 0x8000) | (r << 10) | (g << 5) | b);
    }
};

} // namespace Graphics
} // namespace Zolva
