/*
 * Checks a meter drawer that combines an empty and a filled picture according to a position from 0
 * to 1. CMeter sets up both catalogs and translates each recorded draw into a letter for its
 * picture plus a rectangle, so that the expected pieces can be written as a table. The tests cover
 * the split into pieces, the choice of hit mask on either side of the fill edge, and the redraw,
 * size and transparency rules. Drawing keeps the margins out of the moving range, while hit
 * testing divides the full length.
 */
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Zolva/Graphics/Images/ISharedImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;
using Zolva::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using GraphicsTest::NewImage;

namespace {

// A meter whose empty and filled pictures are as large as the drawer, in slot 1 of each catalog.
class CMeter
{
public:
    // Both pictures get the same size and FitSize gives it to the drawer too, so source and
    // destination agree in Draw. Slot 0 stays empty here, so the index has to be 1 for the
    // pictures to be drawn.
    CMeter(int width, int height) : m_Empty(NewImage(width, height)), m_Filled(NewImage(width, height))
    {
        m_Drawer.GetEmptyCatalog().SetCount(2);
        m_Drawer.GetFilledCatalog().SetCount(2);
        m_Drawer.GetEmptyCatalog().SetNormalImage(1, *m_Empty, nullptr);
        m_Drawer.GetFilledCatalog().SetNormalImage(1, *m_Filled, nullptr);
        m_Drawer.SetImageIndex(1);
        m_Drawer.FitSize();
    }

    // 'E' or 'F' for the picture each piece came from, with its rectangle (source and destination agree).
    struct SPiece
    {
        char m_From;
        Core::C2DRectangle m_Piece;
        bool operator==(const SPiece& other) const { return m_From == other.m_From && m_Piece == other.m_Piece; }
    };
    std::vector<SPiece> Draw()
    {
        std::vector<SPiece> pieces;
        for (const GraphicsTest::SDrawn& drawn : GraphicsTest::Record(m_Drawer))
        {
            EXPECT_EQ(drawn.m_Source, drawn.m_Destination);
            pieces.push_back({drawn.m_Image == m_Empty->GetNativeImage() ? 'E' : 'F',
                              Core::C2DRectangle(drawn.m_Source, drawn.m_Size)});
        }
        return pieces;
    }

    CMultiBitmapLinearDrawer m_Drawer;
    std::unique_ptr<ISharedImage> m_Empty;
    std::unique_ptr<ISharedImage> m_Filled;
};

// GoogleTest finds this overload through the argument's type and uses it in failure messages,
// which then show a piece as F(10,0,40,8).
void PrintTo(const CMeter::SPiece& piece, std::ostream* out)
{
    const Core::C2DRectangle& r = piece.m_Piece;
    *out << piece.m_From << "(" << r.GetX() << "," << r.GetY() << "," << r.GetWidth() << "," << r.GetHeight() << ")";
}

// A grey mask of the size, every pixel of the value.
std::unique_ptr<CDIBBitmap> NewMask(int width, int height, unsigned char value)
{
    std::unique_ptr<CDIBBitmap> mask(new CDIBBitmap(Core::C2DSize(width, height), 8));
    // Rows are padded to a multiple of 4 bytes: a width of 10 takes 12, one of 100 stays 100. The
    // padding is filled along with the pixels.
    std::memset(mask->GetBits(), value, static_cast<size_t>((width + 3) & ~3) * height);
    return mask;
}

} // namespace

TEST(CMultiBitmapLinearDrawer, PiecesOfHorizontalAndVerticalMeters)
{
    typedef CMeter::SPiece P;
    struct SCase
    {
        bool m_Horizontal;
        float m_Position;
        bool m_Reversed;
        // Listed left to right, or top to bottom for a vertical meter. There, position 0.25 fills
        // 80 × 0.25 = 20 rows upwards from the bottom margin at row 90, so the fill starts at row
        // 70 and the empty part takes rows 10 to 69.
        std::vector<P> m_Pieces;
    };
    // The margins leave 100 - 10 - 10 = 80 for the moving part. At 0.5 the fill takes 40, which
    // puts the edge at 10 + 40 = 50. The margin before is filled as soon as the position is above
    // 0, the margin after only at 1. A part of length 0 is still drawn, so each row has four
    // pieces. Reversing swaps the pictures and leaves the rectangles alone.
    const SCase cases[] = {
        // Width 100, margins 10 and 10.
        {true, 0.5f, false, {{'F', {0, 0, 10, 8}}, {'F', {10, 0, 40, 8}}, {'E', {50, 0, 40, 8}}, {'E', {90, 0, 10, 8}}}},
        {true, 0.5f, true, {{'E', {0, 0, 10, 8}}, {'E', {10, 0, 40, 8}}, {'F', {50, 0, 40, 8}}, {'F', {90, 0, 10, 8}}}},
        {true, 0.0f, false, {{'E', {0, 0, 10, 8}}, {'F', {10, 0, 0, 8}}, {'E', {10, 0, 80, 8}}, {'E', {90, 0, 10, 8}}}},
        {true, 1.0f, false, {{'F', {0, 0, 10, 8}}, {'F', {10, 0, 80, 8}}, {'E', {90, 0, 0, 8}}, {'F', {90, 0, 10, 8}}}},
        // Outside 0 ... 1 (a meter beyond its range) or not a number: drawn as the nearest end, or as 0.
        {true, 1.5f, false, {{'F', {0, 0, 10, 8}}, {'F', {10, 0, 80, 8}}, {'E', {90, 0, 0, 8}}, {'F', {90, 0, 10, 8}}}},
        {true, -0.5f, false, {{'E', {0, 0, 10, 8}}, {'F', {10, 0, 0, 8}}, {'E', {10, 0, 80, 8}}, {'E', {90, 0, 10, 8}}}},
        {true, std::nanf(""), false, {{'E', {0, 0, 10, 8}}, {'F', {10, 0, 0, 8}}, {'E', {10, 0, 80, 8}}, {'E', {90, 0, 10, 8}}}},
        {false, 2e9f, false, {{'F', {0, 0, 8, 10}}, {'E', {0, 10, 8, 0}}, {'F', {0, 10, 8, 80}}, {'F', {0, 90, 8, 10}}}},
        // Height 100, margin before (bottom) 10 and after (top) 10; fills from the bottom.
        {false, 0.25f, false, {{'E', {0, 0, 8, 10}}, {'E', {0, 10, 8, 60}}, {'F', {0, 70, 8, 20}}, {'F', {0, 90, 8, 10}}}},
        {false, 0.0f, false, {{'E', {0, 0, 8, 10}}, {'E', {0, 10, 8, 80}}, {'F', {0, 90, 8, 0}}, {'E', {0, 90, 8, 10}}}},
        {false, 1.0f, true, {{'E', {0, 0, 8, 10}}, {'F', {0, 10, 8, 0}}, {'E', {0, 10, 8, 80}}, {'E', {0, 90, 8, 10}}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.m_Horizontal << " " << c.m_Position << " " << c.m_Reversed);
        // The long side is 100 in both directions, so the two kinds of case share the same
        // arithmetic.
        CMeter meter(c.m_Horizontal ? 100 : 8, c.m_Horizontal ? 8 : 100);
        meter.m_Drawer.SetHorizontal(c.m_Horizontal);
        meter.m_Drawer.SetMarginBefore(10);
        meter.m_Drawer.SetMarginAfter(10);
        meter.m_Drawer.SetPosition(c.m_Position);
        meter.m_Drawer.SetReversed(c.m_Reversed);
        EXPECT_EQ(c.m_Pieces, meter.Draw());
    }
}

TEST(CMultiBitmapLinearDrawer, HitTestsTheMaskOfThePartUnderThePoint)
{
    // The filled picture hits everywhere, the empty one nowhere.
    std::unique_ptr<CDIBBitmap> hits = NewMask(100, 100, 255), misses = NewMask(100, 100, 0);
    for (bool horizontal : {true, false})
    {
        CMeter meter(100, 100);
        // Setting slot 1 again keeps the pictures and adds the masks, so the result of a hit test
        // tells which part was under the point.
        meter.m_Drawer.GetEmptyCatalog().SetNormalImage(1, *meter.m_Empty, misses.get());
        meter.m_Drawer.GetFilledCatalog().SetNormalImage(1, *meter.m_Filled, hits.get());
        meter.m_Drawer.SetHorizontal(horizontal);
        meter.m_Drawer.SetMarginBefore(30); // margins are not considered
        meter.m_Drawer.SetReversed(true);   // nor is the reversed flag
        meter.m_Drawer.SetPosition(0.25f);
        if (horizontal)
        {
            // 100 × 0.25 = 25, so columns 0 to 24 count as filled and column 25 is the first empty
            // one. If the margin of 30 counted, column 25 would fall inside it.
            EXPECT_TRUE(meter.m_Drawer.HitTest(Core::C2DPoint(24, 50)));
            EXPECT_FALSE(meter.m_Drawer.HitTest(Core::C2DPoint(25, 50)));
        }
        else
        {
            // A vertical meter fills from the bottom: 100 - 25 = 75, so rows 75 to 99 count as
            // filled and row 74 as empty.
            EXPECT_TRUE(meter.m_Drawer.HitTest(Core::C2DPoint(50, 75)));
            EXPECT_FALSE(meter.m_Drawer.HitTest(Core::C2DPoint(50, 74)));
        }
    }
}

TEST(CMultiBitmapLinearDrawer, SettersRedrawOnChangeSizesAndTransparency)
{
    CMeter meter(30, 12);
    std::unique_ptr<ISharedImage> taller(NewImage(20, 40));
    meter.m_Drawer.GetFilledCatalog().SetAlphaImage(0, *taller, nullptr, 255);
    // The maximum covers both catalogs and also slots that are not current: the width of 30 comes
    // from slot 1 and the height of 40 from slot 0 of the filled catalog.
    EXPECT_EQ(Core::C2DSize(30, 40), meter.m_Drawer.GetRequiredSize());
    meter.m_Drawer.FitSize();
    EXPECT_EQ(Core::C2DSize(30, 40), meter.m_Drawer.GetSize());
    // The alpha picture in slot 0 does not matter while the index is 1.
    EXPECT_FALSE(meter.m_Drawer.IsTransparent());

    GraphicsTest::CRedrawRecorder redraws(meter.m_Drawer);
    // Each value differs from the one the meter holds, so the first call has to request one redraw
    // and its repeat none. The index change also moves the meter to slot 0 for the transparency
    // check at the end.
    const std::function<void()> setters[] = {
        [&] { meter.m_Drawer.SetHorizontal(true); },   [&] { meter.m_Drawer.SetMarginBefore(3); },
        [&] { meter.m_Drawer.SetMarginAfter(4); },     [&] { meter.m_Drawer.SetPosition(0.3f); },
        [&] { meter.m_Drawer.SetImageIndex(0); },      [&] { meter.m_Drawer.SetReversed(true); },
    };
    for (const std::function<void()>& set : setters)
    {
        const int before = redraws.GetCount();
        set();
        set();
        EXPECT_EQ(before + 1, redraws.GetCount());
    }
    // Slot 0: the empty catalog has nothing there, the filled one an alpha picture.
    EXPECT_TRUE(meter.m_Drawer.IsTransparent());
}
