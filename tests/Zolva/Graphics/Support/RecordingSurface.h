/*
 * Stands in for a drawing surface in tests: the overridden drawing calls append SDrawn records to
 * one list, in call order, and put no pixel anywhere. A record starts in Make, which copies the
 * fill colour and the pen of that moment, so later changes of state leave earlier records as they
 * were. Add completes the image, bitmap and fill records, AddPoints those of lines and polylines,
 * and text fills in its own. Record runs a drawer against a fresh surface and returns the list;
 * GetParts cuts such a list down to positions and sizes that tests can compare and print.
 */
#pragma once

#include "Zolva/Graphics/Bitmaps/IBitmap.h"
#include "Zolva/Graphics/Drawing/I2DDrawer.h"
#include "Zolva/Graphics/Images/IImage.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Core/Core/Geometry/C2DFloatPoint.h"
#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"

#include <initializer_list>

#include <ostream>
#include <string>
#include <vector>

namespace GraphicsTest {

// One drawing operation seen by the recording surface.
struct SDrawn
{
    // The kind decides which of the fields below carry meaning; the others keep the values Make
    // gave them.
    enum EKind
    {
        Image,
        ImageStretched,
        Bitmap,
        Fill,
        Line,          // integer end points in m_Points
        // The integer kinds store their points as floats too, so only the kind tells which
        // overload was called.
        FloatLine,     // float end points
        Polyline,      // integer points
        FloatPolyline, // float points
        Text,          // m_Text in the box m_Destination, m_Size
        BitmapStretched // the part m_Source, m_SourceSize of the bitmap scaled into m_Destination, m_Size
    };
    EKind m_Kind;
    // Kept as GetNativeImage returned it, with no retain here: good for comparing identity, but it
    // does not keep the picture alive.
    CGImageRef m_Image;                        // images
    // The address of the caller's bitmap, not a copy; it dangles once that bitmap is gone.
    const Zolva::Graphics::IBitmap* m_pBitmap; // bitmaps
    Zolva::Core::C2DPoint m_Source;
    // Images, bitmaps and fills store the position as passed, without the translation; text has
    // the translation added.
    Zolva::Core::C2DPoint m_Destination;
    Zolva::Core::C2DSize m_Size;
    // The overloads with an alpha store 0 to 255, so -1 cannot be mistaken for one of their
    // values.
    int m_Alpha; // -1: the opaque form
    Zolva::Core::CRGBColor m_Color; // fills
    // Lines, polylines and text: the pen at the time, the points in surface coordinates (translation applied).
    Zolva::Core::CRGBColor m_PenColor;
    int m_PenStyle = 0;
    std::vector<Zolva::Core::C2DFloatPoint> m_Points;
    std::string m_Text;
    // Set for stretched bitmaps alone; a stretched image records the position of its source but
    // not the size.
    Zolva::Core::C2DSize m_SourceSize; // stretched bitmaps
};

// Records the image, bitmap, fill, line, polyline and text operations and the state stack instead of drawing
// them (and counts the saves and restores of the state); keeps the pen colour, pen style and translation itself,
// saved and restored with the state.
class CRecordingSurface : public Zolva::Graphics::CDrawSurface
{
public:
    typedef Zolva::Core::C2DPoint Point;
    typedef Zolva::Core::C2DSize Size;
    typedef Zolva::Core::C2DRectangle Rectangle;

    // There is no native context. An operation that is not overridden here runs the base class's
    // own code and is recorded just as far as that code calls the overrides.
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
    void DrawBitmapStretched(const Zolva::Graphics::IBitmap& bitmap, const Rectangle& source,
                             const Rectangle& destination) override
    {
        Add(SDrawn::BitmapStretched, nullptr, &bitmap, source.GetPosition(), destination.GetPosition(),
            destination.GetSize(), -1);
        // Add has just pushed the record, so back() is the one that belongs to this call.
        m_Drawn.back().m_SourceSize = source.GetSize();
    }
    // The fill colour lives outside SPen, so SaveState and RestoreState do not touch it.
    void SetFillColor(const Zolva::Core::CRGBColor& color) override { m_FillColor = color; }
    void FillRectangle(const Rectangle& rectangle) override
    {
        // The position serves as source and destination alike. After a translation by (5, 5) a
        // fill at (1, 2) is still recorded at (1, 2), while a line from (1, 2) is recorded from
        // (6, 7).
        Add(SDrawn::Fill, nullptr, nullptr, rectangle.GetPosition(), rectangle.GetPosition(), rectangle.GetSize(), -1);
    }

    void SetPenColor(const Zolva::Core::CRGBColor& color) override { m_Pen.m_Color = color; }
    void SetPenStyle(int style) override { m_Pen.m_Style = style; }
    int GetPenStyle() const override { return m_Pen.m_Style; }
    void DrawLine(const Point& from, const Point& to) override { AddPoints(SDrawn::Line, {Float(from), Float(to)}); }
    void DrawLine(const Zolva::Core::C2DFloatPoint& from, const Zolva::Core::C2DFloatPoint& to) override
    {
        AddPoints(SDrawn::FloatLine, {from, to});
    }
    void DrawPolyline(const Point* points, int count) override
    {
        // A count of 0 or 1 is recorded as well, with that many points, so a test can see calls
        // that would draw nothing.
        std::vector<Zolva::Core::C2DFloatPoint> all;
        for (int i = 0; i < count; ++i)
            all.push_back(Float(points[i]));
        AddPoints(SDrawn::Polyline, all);
    }
    void DrawPolyline(const Zolva::Core::C2DFloatPoint* points, int count) override
    {
        // The count must not be negative, as it forms the end of the copied range.
        AddPoints(SDrawn::FloatPolyline, std::vector<Zolva::Core::C2DFloatPoint>(points, points + count));
    }
    void DrawTextInRectangle(const char* text, const Rectangle& box,
                             const Zolva::Graphics::CTextFormat& format) override
    {
        (void)format;
        SDrawn drawn = Make(SDrawn::Text);
        // The format is not recorded, so alignment cannot be checked from a record. The box is
        // moved by the translation: a box at (10, 5) under a translation of (2, 3) is stored at
        // (12, 8).
        drawn.m_Destination = Point(box.GetX() + m_Pen.m_Translation.GetDX(), box.GetY() + m_Pen.m_Translation.GetDY());
        drawn.m_Size = box.GetSize();
        // A std::string must not be built from null; null and empty text therefore look the same
        // in the record.
        drawn.m_Text = text ? text : "";
        m_Drawn.push_back(drawn);
    }
    void Translate(const Zolva::Core::C2DVector& offset) override
    {
        // Offsets add up: (2, 3) followed by (1, 1) gives (3, 4).
        m_Pen.m_Translation = Zolva::Core::C2DVector(m_Pen.m_Translation.GetDX() + offset.GetDX(),
                                                     m_Pen.m_Translation.GetDY() + offset.GetDY());
    }
    Zolva::Core::C2DVector GetTranslation() const override { return m_Pen.m_Translation; }
    void SaveState() override
    {
        m_Stack.push_back(m_Pen);
        ++m_Saves;
    }
    void RestoreState() override
    {
        // A restore without a save leaves the pen alone but is still counted, so a test can find
        // the imbalance by comparing m_Saves with m_Restores.
        if (!m_Stack.empty())
        {
            m_Pen = m_Stack.back();
            m_Stack.pop_back();
        }
        ++m_Restores;
    }

    // The recorded operations of some kinds, in order.
    std::vector<SDrawn> Only(std::initializer_list<SDrawn::EKind> kinds) const
    {
        // A kind listed twice in the argument yields its operations twice.
        std::vector<SDrawn> found;
        for (const SDrawn& drawn : m_Drawn)
            for (SDrawn::EKind kind : kinds)
                if (drawn.m_Kind == kind)
                    found.push_back(drawn);
        return found;
    }

    std::vector<SDrawn> m_Drawn;
    int m_Saves = 0;
    int m_Restores = 0;

private:
    // What SaveState pushes as one copy and RestoreState brings back: a new piece of saved state
    // belongs in here.
    struct SPen
    {
        Zolva::Core::CRGBColor m_Color;
        int m_Style = 0;
        Zolva::Core::C2DVector m_Translation;
    };

    static Zolva::Core::C2DFloatPoint Float(const Point& point)
    {
        return Zolva::Core::C2DFloatPoint(static_cast<float>(point.GetX()), static_cast<float>(point.GetY()));
    }
    SDrawn Make(SDrawn::EKind kind) const
    {
        // The values are matched to the fields of SDrawn by position, so a field added or moved
        // there must be added or moved here too.
        return SDrawn{kind, nullptr, nullptr, Point(), Point(), Size(), -1, m_FillColor, m_Pen.m_Color, m_Pen.m_Style, {},
                      {}, Size()};
    }
    void AddPoints(SDrawn::EKind kind, std::vector<Zolva::Core::C2DFloatPoint> points)
    {
        SDrawn drawn = Make(kind);
        // The points came by value, so shifting them leaves the caller's untouched.
        for (Zolva::Core::C2DFloatPoint& point : points)
            point = Zolva::Core::C2DFloatPoint(point.GetX() + m_Pen.m_Translation.GetDX(),
                                               point.GetY() + m_Pen.m_Translation.GetDY());
        drawn.m_Points = points;
        m_Drawn.push_back(drawn);
    }

    void Add(SDrawn::EKind kind, CGImageRef image, const Zolva::Graphics::IBitmap* bitmap, const Point& source,
             const Point& destination, const Size& size, int alpha)
    {
        SDrawn drawn = Make(kind);
        drawn.m_Image = image;
        drawn.m_pBitmap = bitmap;
        drawn.m_Source = source;
        drawn.m_Destination = destination;
        drawn.m_Size = size;
        drawn.m_Alpha = alpha;
        m_Drawn.push_back(drawn);
    }

    Zolva::Core::CRGBColor m_FillColor;
    SPen m_Pen;
    std::vector<SPen> m_Stack;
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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of SPart.
// A failed comparison then shows, for example, "(0, 0, 4, 2) at (1, 1)".
inline void PrintTo(const SPart& part, std::ostream* out)
{
    *out << "(" << part.m_Source.GetX() << ", " << part.m_Source.GetY() << ", " << part.m_Size.GetWidth() << ", "
         << part.m_Size.GetHeight() << ") at (" << part.m_Destination.GetX() << ", " << part.m_Destination.GetY()
         << ")";
}

// Gives one part for each operation, in order. Kind, image and alpha are lost, so filter with Only
// first where they matter.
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
        // The region lives only until Draw returns; a drawer must not keep the pointer.
        Zolva::Graphics::CSimple2DRegion region(*area);
        drawer.Draw(surface, &region);
    }
    else
        drawer.Draw(surface, nullptr);
    return surface.m_Drawn;
}

} // namespace GraphicsTest
