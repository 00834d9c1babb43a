#pragma once

#include "Zolva/Graphics/Bitmaps/CSharedBitmap.h"

namespace Zolva {
namespace Graphics {

// A bitmap of its own pixels: a flipped bitmap context (origin top left, y down) of the size and format. A
// size or format that gives no context leaves the bitmap empty.
class CDIBBitmap : public CSharedBitmap
{
public:
    CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel);

    // The context's bits per pixel; the requested value while there is no context.
    int GetBitsPerPixel() const override;

private:
    mutable int m_BitsPerPixel;
};

} // namespace Graphics
} // namespace Zolva
