#pragma once

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <cstdint>

namespace GraphicsTest {

// A new picture of the size whose every pixel is the premultiplied word (0xAARRGGBB; 0: transparent black). The
// bitmap goes; the picture keeps its pixels.
inline Zolva::Graphics::ISharedImage* NewImage(int width, int height, uint32_t pixel = 0)
{
    Zolva::Graphics::CDIBBitmap bitmap(Zolva::Core::C2DSize(width, height), 32);
    uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
    for (int i = 0; bits && i < width * height; ++i)
        bits[i] = pixel;
    return bitmap.CreateImage();
}

// The premultiplied 32-bit pixels of a picture drawn onto transparent black.
class CImagePixels
{
public:
    explicit CImagePixels(const Zolva::Graphics::IImage& image)
        : m_Bitmap(image.GetSize(), 32)
    {
        Zolva::Graphics::IDrawSurface* surface = m_Bitmap.GetSurface();
        if (surface)
            surface->DrawImage(image, Zolva::Core::C2DPoint(0, 0), Zolva::Core::C2DPoint(0, 0), image.GetSize());
        delete surface;
    }
    uint32_t At(int x, int y) const
    {
        return static_cast<const uint32_t*>(m_Bitmap.GetBits())[y * m_Bitmap.GetSize().GetWidth() + x];
    }

private:
    Zolva::Graphics::CDIBBitmap m_Bitmap;
};

} // namespace GraphicsTest
