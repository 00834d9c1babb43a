/*
 * Creates a bitmap with its own flipped context and remembers its pixel format, so that the format
 * survives while the bitmap is empty.
 */
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"

namespace Zolva {
namespace Graphics {

CDIBBitmap::CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel)
    : CSharedBitmap(static_cast<CGContextRef>(nullptr)), m_BitsPerPixel(bitsPerPixel)
{
    SetNativeContext(CreateFlippedBitmapContext(size, bitsPerPixel));
}

int CDIBBitmap::GetBitsPerPixel() const
{
    CGContextRef context = GetNativeContext();
    // ReallocateBitmap asks for the format even of an emptied bitmap; the base class would answer
    // 0, for which no context can be made.
    if (context)
        m_BitsPerPixel = CBitmap::GetBitsPerPixel();
    return m_BitsPerPixel;
}

} // namespace Graphics
} // namespace Zolva
