#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"

#include <cstdint>

namespace Zolva {
namespace Graphics {

// Pixels of one grey byte. The pixel traits shared by pixel access and the software surfaces: the storage unit,
// the row stride in units, the address of a pixel, the pen value, opaque and blended writes, reading.
class CDIB8MonoIterator
{
public:
    typedef uint8_t Unit;
    typedef uint8_t Value;
    enum
    {
        BitsPerPixel = 8
    };

    // Bytes per row: the width rounded up to a multiple of 4.
    static int GetStride(int width) { return ((width * 8 + 31) >> 3) & ~3; }
    static Unit* At(Unit* bits, int stride, int x, int y) { return bits + static_cast<long>(y) * stride + x; }
    static Value GetPenValue(const Core::CRGBColor& color)
    {
        return static_cast<Value>((color.GetRed() + 2 * color.GetGreen() + color.GetBlue()) >> 2);
    }
    static void Store(Unit* pixel, Value value) { *pixel = value; }
    static Core::CRGBColor Read(const Unit* pixel) { return Core::CRGBColor(*pixel, *pixel, *pixel); }
    // d + floor(a (s − d) / 256).
    static void Blend(Unit* pixel, Value value, int alpha) { *pixel = static_cast<Unit>(BlendChannel(*pixel, value, alpha)); }

    static int BlendChannel(int destination, int source, int alpha) { return destination + ((alpha * (source - destination)) >> 8); }
};

} // namespace Graphics
} // namespace Zolva
