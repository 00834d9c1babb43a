#pragma once

#include "Zolva/Graphics/Bitmaps/IBitmap.h"
#include "Zolva/Graphics/Drawing/I2DDrawer.h"
#include "Zolva/Graphics/Images/IImage.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"

#include <ostream>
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

// Where a drawn part came from and where it went.
struct SPart
{
    Zolva::Core::C2DPoint m_Source;
    Zolva::Core::C2DSize m_Size;
    Zolva::Core::C2DPoint m_Destination;

    bool operator==(const SPart& other) const
    {
        return m_Source == other.m_Source && m_Size == other.m_Size && m_Destination == other.m_Destination;
    }
};

inline void PrintTo(const SPart& part, std::ostream* out)
{
    *out << "(" << part.m_Source.GetX() << ", " << part.m_Source.GetY() << ", " << part.m_Size.GetWidth() << ", "
         << part.m_Size.GetHeight() << ") at (" << part.m_Destination.GetX() << ", " << part.m_Destination.GetY()
         << ")";
}

inline std::vector<SPart> GetParts(const std::vector<SDrawn>& drawn)
{
    std::vector<SPart> parts;
    for (const SDrawn& operation : drawn)
        parts.push_back({operation.m_Source, operation.m_Size, operation.m_Destination});
    return parts;
}

// The operations of one draw of the drawer, with the area as update region (none: the whole drawer).
inline std::vector<SDrawn> Record(Zolva::Graphics::I2DDrawer& drawer, const Zolva::Core::C2DRectangle* area = nullptr)
{
    CRecordingSurface surface;
    if (area)
    {
        Zolva::Graphics::CSimple2DRegion region(*area);
        drawer.Draw(surface, &region);
    }
    else
        drawer.Draw(surface, nullptr);
    return surface.m_Drawn;
}

} // namespace GraphicsTest
