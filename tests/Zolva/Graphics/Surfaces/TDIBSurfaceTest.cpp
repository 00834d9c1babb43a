/*
 * Draws points, lines and polylines through a bitmap's software surface, then reads the bitmap's
 * memory directly to see which pixels changed and to what value. The first test covers the choice
 * of surface for 8, 16 and 32 bits; the others draw on a small 32-bit canvas. Integer coordinates
 * are expected to give solid pixels and float coordinates blended ones. Clip, pen and translation
 * stay in force on a canvas until changed, so the order of calls within a test matters, and fresh
 * canvases separate cases whose pixel counts would mix.
 */
#include "Zolva/Graphics/Bitmaps/CDIB16BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB32BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB8MonoIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Bitmaps/IRGBPixelAccess.h"
#include "Zolva/Graphics/Surfaces/TDIBSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;

namespace {

// A 32-bit bitmap of 20 × 12 with its software surface; words read back as 0xAARRGGBB.
struct SCanvas
{
    // m_Bitmap must stay declared before m_Surface: members are initialised in declaration order,
    // and the surface comes from the bitmap. Destruction runs in reverse, so the surface goes
    // first.
    SCanvas() : m_Bitmap(Core::C2DSize(20, 12), 32), m_Surface(m_Bitmap.GetSurface()) {}
    // Rows are taken as 20 words with no padding, and there is no range check: x = 20 would read
    // column 0 of the next row.
    uint32_t At(int x, int y) const { return static_cast<const uint32_t*>(m_Bitmap.GetBits())[y * 20 + x]; }
    int CountWritten() const
    {
        // Counts non-zero words, not write operations: a pixel drawn twice counts once, and one
        // blended with weight 0 is not counted. Opaque black does count, because its alpha byte is
        // 0xFF.
        int count = 0;
        for (int i = 0; i < 20 * 12; ++i)
            count += static_cast<const uint32_t*>(m_Bitmap.GetBits())[i] != 0;
        return count;
    }
    CDIBBitmap m_Bitmap;
    std::unique_ptr<IDrawSurface> m_Surface;
};

// The expected result wherever a test sets no pen colour.
const uint32_t kBlack = 0xFF000000u;

} // namespace

TEST(TDIBSurface, EveryPixelFormatGetsItsSoftwareSurface)
{
    CDIBBitmap grey(Core::C2DSize(4, 4), 8), words(Core::C2DSize(4, 4), 16), wide(Core::C2DSize(4, 4), 32);
    std::unique_ptr<IDrawSurface> s8(grey.GetSurface()), s16(words.GetSurface()), s32(wide.GetSurface());
    // The pointer form of dynamic_cast gives null on a wrong type, so each check pins the exact
    // iterator behind the surface.
    EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(s8.get()));
    EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB16BGRIterator>*>(s16.get()));
    EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(s32.get()));
    // Pen values per format: grey (r + 2g + b) >> 2, 5-5-5 fields.
    s8->SetPenColor(Core::CRGBColor(255, 0, 0));
    s8->DrawPoint(Core::C2DPoint(0, 0));
    s8->SetPenColor(Core::CRGBColor(0, 255, 0));
    s8->DrawPoint(Core::C2DPoint(1, 0));
    // Red alone gives 255 >> 2 = 63; green counts double, 510 >> 2 = 127.
    EXPECT_EQ(63, static_cast<const uint8_t*>(grey.GetBits())[0]);
    EXPECT_EQ(127, static_cast<const uint8_t*>(grey.GetBits())[1]);
    s16->SetPenColor(Core::CRGBColor(255, 255, 255));
    s16->DrawPoint(Core::C2DPoint(0, 0));
    EXPECT_EQ(0x7FFF, static_cast<const uint16_t*>(words.GetBits())[0]);
}

TEST(TDIBSurface, IntegerLine_WritesExactlyItsPixels)
{
    SCanvas canvas;
    // Both ends belong to the line: 6 − 2 + 1 = 5 pixels.
    canvas.m_Surface->DrawLine(Core::C2DPoint(2, 5), Core::C2DPoint(6, 5));
    EXPECT_EQ(5, canvas.CountWritten());
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(kBlack, canvas.At(x, 5));

    // A diagonal line with its two end pixels; a steep line is y-major.
    SCanvas steep;
    // The line spans 8 rows but 1 column, so stepping by row gives 9 pixels, where stepping by
    // column would give 2.
    steep.m_Surface->DrawLine(Core::C2DPoint(3, 1), Core::C2DPoint(4, 9));
    EXPECT_EQ(9, steep.CountWritten());
    EXPECT_EQ(kBlack, steep.At(3, 1));
    EXPECT_EQ(kBlack, steep.At(4, 9));
}

TEST(TDIBSurface, IntegerLine_IsClippedWithTruncatingDivision)
{
    SCanvas canvas;
    canvas.m_Surface->ClipToRectangle(Core::C2DRectangle(5, 2, 10, 6)); // columns 5 … 14, rows 2 … 7
    // This line crosses the clip's rows 2 to 7, but its largest x is 4, so only the column test
    // can reject it.
    canvas.m_Surface->DrawLine(Core::C2DPoint(0, 0), Core::C2DPoint(4, 11)); // wholly left of the clip
    canvas.m_Surface->DrawLine(Core::C2DPoint(-100, 0), Core::C2DPoint(-1, 0));
    EXPECT_EQ(0, canvas.CountWritten());

    // From (0, 0) to (19, 9): the left edge cuts at y = 0 + 9 × 5 / 19 = 2 (truncated), the bottom (row 7) at
    // x = 5 + (19 − 5) × (7 − 2) / (9 − 2) = 15 → the right edge then at y = 2 + 5 × (14 − 5) / (15 − 5) = 6.
    canvas.m_Surface->DrawLine(Core::C2DPoint(0, 0), Core::C2DPoint(19, 9));
    EXPECT_EQ(kBlack, canvas.At(5, 2));
    EXPECT_EQ(kBlack, canvas.At(14, 6));
    EXPECT_EQ(0u, canvas.At(4, 2));
    // (15, 7) is the intermediate point after the bottom cut, still one column outside the right
    // edge.
    EXPECT_EQ(0u, canvas.At(15, 7));
    // One pixel for each column from 5 to 14.
    EXPECT_EQ(10, canvas.CountWritten());

    // Far-away coordinates do not overflow.
    canvas.m_Surface->DrawLine(Core::C2DPoint(std::numeric_limits<int>::min(), 4),
                               Core::C2DPoint(std::numeric_limits<int>::max(), 4));
    EXPECT_EQ(kBlack, canvas.At(5, 4));
    EXPECT_EQ(kBlack, canvas.At(14, 4));
    // The count is taken again here because row 4 shares pixels with the earlier sloped line. The
    // next diagonal meets none of the pixels already set, so it must add exactly its own.
    const int written = canvas.CountWritten();
    canvas.m_Surface->DrawLine(Core::C2DPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
                               Core::C2DPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
    // The diagonal through the clip, cut without overflow: (5, 5) to (7, 7).
    EXPECT_EQ(written + 3, canvas.CountWritten());
    EXPECT_EQ(kBlack, canvas.At(5, 5));
    EXPECT_EQ(kBlack, canvas.At(6, 6));
    EXPECT_EQ(kBlack, canvas.At(7, 7));
}

TEST(TDIBSurface, FloatLines_OnARowAndBetweenRows)
{
    SCanvas canvas;
    canvas.m_Surface->DrawLine(Core::C2DFloatPoint(2.0f, 3.0f), Core::C2DFloatPoint(10.0f, 3.0f));
    // Only the interior is checked; the end columns 2 and 10 are left open.
    for (int x = 3; x <= 9; ++x)
        EXPECT_EQ(kBlack, canvas.At(x, 3)) << x;
    for (int x = 0; x < 20; ++x)
    {
        EXPECT_EQ(0u, canvas.At(x, 2));
        EXPECT_EQ(0u, canvas.At(x, 4));
    }

    SCanvas half;
    half.m_Surface->DrawLine(Core::C2DFloatPoint(2.0f, 3.5f), Core::C2DFloatPoint(10.0f, 3.5f));
    // Coverage 128 on row 3 and 127 on row 4, blended over transparent black: alpha is the coverage.
    EXPECT_EQ(128u, half.At(5, 3) >> 24);
    EXPECT_EQ(127u, half.At(5, 4) >> 24);

    // A vertical line is y-major: its interior lies in column 4.
    SCanvas vertical;
    // x is a whole number, so no coverage spills into columns 3 and 5.
    vertical.m_Surface->DrawLine(Core::C2DFloatPoint(4.0f, 1.0f), Core::C2DFloatPoint(4.0f, 9.0f));
    for (int y = 2; y <= 8; ++y)
    {
        EXPECT_EQ(kBlack, vertical.At(4, y)) << y;
        EXPECT_EQ(0u, vertical.At(3, y));
        EXPECT_EQ(0u, vertical.At(5, y));
    }

    // A diagonal spreads its coverage over two pixels per column, summing to 255.
    SCanvas diagonal;
    // The slope is 5 / 10, so y is 2.0 at x = 3 but 2.5 at x = 4, where rows 2 and 3 share the
    // coverage. On an empty canvas alpha equals coverage, so adding the alphas of a column gives
    // its total.
    diagonal.m_Surface->DrawLine(Core::C2DFloatPoint(1.0f, 1.0f), Core::C2DFloatPoint(11.0f, 6.0f));
    for (int x = 3; x <= 9; ++x)
    {
        int coverage = 0;
        for (int y = 0; y < 12; ++y)
            coverage += diagonal.At(x, y) >> 24;
        EXPECT_EQ(255, coverage) << x;
    }

    // Not-a-number and infinite coordinates draw nothing.
    SCanvas none;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // One bad coordinate is enough to drop the whole line, even with the other end on the canvas.
    // Converting such a value to int is undefined in C++.
    none.m_Surface->DrawLine(Core::C2DFloatPoint(nan, 1), Core::C2DFloatPoint(5, 5));
    none.m_Surface->DrawLine(Core::C2DFloatPoint(1, 1), Core::C2DFloatPoint(infinity, 5));
    none.m_Surface->DrawPoint(Core::C2DFloatPoint(nan, nan));
    EXPECT_EQ(0, none.CountWritten());
}

TEST(TDIBSurface, FloatPoint_FourWeightedPixelsInsideTheClipBorder)
{
    SCanvas canvas;
    // A white pen makes the blended colour visible; black over an empty pixel would change alpha
    // alone.
    canvas.m_Surface->SetPenColor(Core::CRGBColor(255, 255, 255));
    // With whole coordinates the full weight falls on the pixel one right and one down, (6, 6).
    canvas.m_Surface->DrawPoint(Core::C2DFloatPoint(5.0f, 5.0f));
    // Full weight over black: 0 + floor(255 × 255 / 256) = 254 per channel, alpha 255.
    EXPECT_EQ(0xFFFEFEFEu, canvas.At(6, 6));
    // Weight 0 still blends: alpha a + floor((255 − a) × 0 / 256) = 0 stays 0, colour unchanged.
    EXPECT_EQ(0u, canvas.At(5, 5));
    EXPECT_EQ(1, canvas.CountWritten());
    // The border rows and columns of the clip are never touched.
    SCanvas border;
    // No clip is set, so the border is that of the bitmap: (0, 0) lies on it, while (1, 1) is just
    // inside.
    border.m_Surface->DrawPoint(Core::C2DFloatPoint(0.5f, 0.5f));
    EXPECT_EQ(0u, border.At(0, 0));
    EXPECT_NE(0u, border.At(1, 1));
}

TEST(TDIBSurface, PenFollowsStateAndDetachStopsDrawing)
{
    SCanvas canvas;
    // Saved before the pen turns red, so the restore brings back black for the integer point and
    // the float line alike.
    canvas.m_Surface->SaveState();
    canvas.m_Surface->SetPenColor(Core::CRGBColor(255, 0, 0));
    canvas.m_Surface->DrawPoint(Core::C2DPoint(0, 0));
    canvas.m_Surface->RestoreState();
    canvas.m_Surface->DrawPoint(Core::C2DPoint(1, 0));
    canvas.m_Surface->DrawLine(Core::C2DFloatPoint(2.0f, 5.0f), Core::C2DFloatPoint(8.0f, 5.0f));
    EXPECT_EQ(0xFFFF0000u, canvas.At(0, 0));
    EXPECT_EQ(kBlack, canvas.At(1, 0));
    EXPECT_EQ(kBlack, canvas.At(5, 5));

    // Translation moves every coordinate.
    canvas.m_Surface->Translate(Core::C2DVector(3, 2));
    canvas.m_Surface->DrawPoint(Core::C2DPoint(0, 0));
    EXPECT_EQ(kBlack, canvas.At(3, 2));

    const int written = canvas.CountWritten();
    // The caller owns the detached context and releases it at the end of the test. The reference
    // form of dynamic_cast throws on a wrong type instead of giving null.
    CGContextRef context = dynamic_cast<IAdaptedDrawSurface&>(*canvas.m_Surface).DetachNativeContext();
    canvas.m_Surface->DrawLine(Core::C2DPoint(0, 11), Core::C2DPoint(19, 11));
    // The temporary vector lives until the end of the full expression, so its data pointer holds
    // for the call.
    canvas.m_Surface->DrawPoints(std::vector<Core::C2DFloatPoint>{{5.5f, 9.5f}}.data(), 1);
    EXPECT_EQ(written, canvas.CountWritten());
    CGContextRelease(context);
}

TEST(TDIBSurface, Polylines_AndPointLists)
{
    SCanvas canvas;
    const Core::C2DPoint points[] = {Core::C2DPoint(1, 1), Core::C2DPoint(5, 1), Core::C2DPoint(5, 4)};
    // A single point makes no segment, so not even a dot is drawn.
    canvas.m_Surface->DrawPolyline(points, 1);
    EXPECT_EQ(0, canvas.CountWritten());
    canvas.m_Surface->DrawPolyline(points, 3);
    // Five pixels across and four down make 9, less the shared corner.
    EXPECT_EQ(8, canvas.CountWritten()); // (5, 1) is written twice
    // The three vertices are already set, so the count stays the same.
    canvas.m_Surface->DrawPoints(points, 3);
    EXPECT_EQ(8, canvas.CountWritten());
    // Each point is one step past the left, right or bottom edge. Unclipped, (20, 0) would land on
    // (0, 1), and the other two would fall outside the 240 words of the bitmap.
    const Core::C2DPoint outside[] = {Core::C2DPoint(-1, 0), Core::C2DPoint(20, 0), Core::C2DPoint(0, 12)};
    canvas.m_Surface->DrawPoints(outside, 3);
    EXPECT_EQ(8, canvas.CountWritten());
}
