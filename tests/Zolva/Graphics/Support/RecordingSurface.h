#pragma once

#include "Zolva/Graphics/Bitmaps/IBitmap.h"
#include "Zolva/Graphics/Images/IImage.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"

#include <vector>

namespace GraphicsTest {

// One drawing operation seen by the recording surface.
struct SDrawn
{
    enum EKind
    {
        Image,
        ImageStretched,
        Bitmap,
        Fill
    };
    EKind m_Kind;
    CGImageRef m_Image;                        // images
    const Zolva::Graphics::IBitmap* m_pBitmap; // bitmaps
    Zolva::Core::C2DPoint m_Source;
    Zolva::Core::C2DPoint m_Destination;
    Zolva::Core::C2DSize m_Size;
    int m_Alpha; // -1: the opaque form
    Zolva::Core::CRGBColor m_Color; // fills
};

// Records the image, bitmap and fill operations instead of drawing them.
class CRecordingSurface : public Zolva::Graphics::CDrawSurface
{
public:
    typedef Zolva::Core::C2DPoint Point;
    typedef Zolva::Core::C2DSize Size;
    typedef Zolva::Core::C2DRectangle Rectangle;

    CRecordingSurface() : CDrawSurface(nullptr) {}

    void DrawImage(const Zolva::Graphics::IImage& image, const Point& source, const Point& destination,
                   const Size& size) override
    {
        Add(SDrawn::Image, image.GetNativeImage(), nullptr, source, destination, size, -1);
    }
    void DrawImage(const Zolva::Graphics::IImage& image, const Point& source, const Point& destination,
                   const Size& size, uint8_t alpha) override
    {
        Add(SDrawn::Image, image.GetNativeImage(), nullptr, source, destination, size, alpha);
    }
    void DrawImageStretched(const Zolva::Graphics::IImage& image, const Rectangle& source,
                            const Rectangle& destination) override
    {
        Add(SDrawn::ImageStretched, image.GetNativeImage(), nullptr, source.GetPosition(), destination.GetPosition(),
            destination.GetSize(), -1);
    }
    void DrawBitmap(const Zolva::Graphics::IBitmap& bitmap, const Point& source, const Point& destination,
                    const Size& size) override
    {
        Add(SDrawn::Bitmap, nullptr, &bitmap, source, destination, size, -1);
    }
    void DrawBitmap(const Zolva::Graphics::IBitmap& bitmap, const Point& source, const Point& destination,
                    const Size& size, uint8_t alpha) override
    {
        Add(SDrawn::Bitmap, nullptr, &bitmap, source, destination, size, alpha);
    }
    void SetFillColor(const Zolva::Core::CRGBColor& color) override { m_FillColor = color; }
    void FillRectangle(const Rectangle& rectangle) override
    {
        Add(SDrawn::Fill, nullptr, nullptr, rectangle.GetPosition(), rectangle.GetPosition(), rectangle.GetSize(), -1);
    }

    std::vector<SDrawn> m_Drawn;

private:
    void Add(SDrawn::EKind kind, CGImageRef image, const Zolva::Graphics::IBitmap* bitmap, const Point& source,
             const Point& destination, const Size& size, int alpha)
    {
        m_Drawn.push_back({kind, image, bitmap, source, destination, size, alpha, m_FillColor});
    }

    Zolva::Core::CRGBColor m_FillColor;
};

} // namespace GraphicsTest
