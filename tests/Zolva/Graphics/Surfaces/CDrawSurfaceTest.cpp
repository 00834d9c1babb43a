/*
 * Checks CDrawSurface by what it leaves behind: the pixels of a headless window or bitmap, the
 * lines an operation breaks down into, or the reference count of its context. SWindowSurface joins
 * a white pixel buffer to a surface over it; a test draws through the surface and then reads the
 * buffer with At, InkBounds or HasReddish. Ink and state carry over from step to step within a
 * test, so the order of the steps matters. The text tests measure with the DejaVu fonts and derive
 * their expected positions from those measurements.
 */
#include "Zolva/Graphics/Support/PixelBuffer.h"
#include "Zolva/Graphics/Support/TestFont.h"

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Bitmaps/IRGBPixelAccess.h"
#include "Zolva/Graphics/Images/CSharedImage.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Surfaces/CreateDrawSurface.h"
#include "Zolva/Graphics/Surfaces/ILayer.h"
#include "Zolva/Graphics/Surfaces/MeasureTextLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;
using GraphicsTest::CTestFont;
using GraphicsTest::CWindowPixels;

namespace {

// Pure red passes the test of HasReddish, which asks for red more than 40 above green and blue.
const Core::CRGBColor kRed(255, 0, 0);

// Records the integer lines its drawing operations are made of.
class CLineRecordingSurface : public CDrawSurface
{
public:
    CLineRecordingSurface() : CDrawSurface(nullptr) {}
    // This override hides the base class's other DrawLine overloads; the using declaration after
    // it makes them callable again.
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override { m_Lines.emplace_back(from, to); }
    using CDrawSurface::DrawLine;
    std::vector<std::pair<Core::C2DPoint, Core::C2DPoint>> m_Lines;
};

// The surface is declared after the pixels and so is destroyed first, while the memory its context
// points into still exists.
struct SWindowSurface
{
    explicit SWindowSurface(int width = 40, int height = 30) : m_Pixels(width, height)
    {
        // The surface takes over the one reference that CreateContext returns, so nothing is
        // released here.
        m_Surface.reset(CreateDrawSurface(m_Pixels.CreateContext()));
    }
    CWindowPixels m_Pixels;
    std::unique_ptr<IDrawSurface> m_Surface;
};

} // namespace

TEST(CDrawSurface, DrawRectangle_MakesFourLinesClockwiseAndNothingWhenEmpty)
{
    // The right and bottom lines run on the last pixel inside the rectangle. For a size of 1 x 1
    // that is 3 + 1 - 1 = 3 and 4 + 1 - 1 = 4, so all four lines shrink to the same point.
    CLineRecordingSurface surface;
    surface.DrawRectangle(Core::C2DRectangle(3, 4, 1, 1));
    const Core::C2DPoint p(3, 4);
    ASSERT_EQ(4u, surface.m_Lines.size());
    for (const auto& line : surface.m_Lines)
        EXPECT_TRUE(line.first == p && line.second == p);

    surface.m_Lines.clear();
    surface.DrawRectangle(Core::C2DRectangle(1, 2, 5, 3));
    // The last column is 1 + 5 - 1 = 5 and the last row 2 + 3 - 1 = 4; each line starts where the
    // one before it ended.
    const std::vector<std::pair<Core::C2DPoint, Core::C2DPoint>> expected = {
        {{1, 2}, {5, 2}}, {{5, 2}, {5, 4}}, {{5, 4}, {1, 4}}, {{1, 4}, {1, 2}}};
    EXPECT_EQ(expected, surface.m_Lines);

    surface.m_Lines.clear();
    surface.DrawRectangle(Core::C2DRectangle(1, 2, 0, 3));
    surface.DrawRectangle(Core::C2DRectangle(1, 2, 3, 0));
    // One point makes no segment, so the polyline must not call DrawLine either.
    const Core::C2DPoint one[] = {Core::C2DPoint(1, 1)};
    surface.DrawPolyline(one, 1);
    EXPECT_TRUE(surface.m_Lines.empty());
}

TEST(CDrawSurface, CreateDrawSurface_ChoosesByContextKind)
{
    EXPECT_EQ(nullptr, CreateDrawSurface(nullptr));
    SWindowSurface window;
    ASSERT_NE(nullptr, window.m_Surface);
    EXPECT_EQ(nullptr, window.m_Surface->GetBitmap());
    CDIBBitmap bitmap(Core::C2DSize(4, 4), 32);
    // The surface releases a reference when it goes; the retain gives it one of its own, so the
    // bitmap keeps its context.
    CGContextRef context = CGContextRetain(bitmap.GetNativeContext());
    std::unique_ptr<IDrawSurface> surface(CreateDrawSurface(context));
    ASSERT_NE(nullptr, surface->GetBitmap());
    // Equal addresses show that the surface's bitmap is a view of the same memory and not a copy.
    EXPECT_EQ(bitmap.GetBits(), surface->GetBitmap()->GetBits());
}

TEST(CDrawSurface, LinesAndPoints_LandOnTheirPixels)
{
    SWindowSurface window;
    IDrawSurface& surface = *window.m_Surface;
    surface.SetPenColor(Core::CRGBColor(0, 0, 0));
    surface.DrawLine(Core::C2DPoint(2, 5), Core::C2DPoint(10, 5));
    // A one-unit line through the pixel centres; the butt ends cover half of the end pixels.
    EXPECT_EQ(0xFF000000u, window.m_Pixels.At(3, 5));
    // The line runs from x = 2.5 to 10.5 at y = 5.5. Pixels 3 to 9 are covered in full, and its
    // width of one unit fills row 5 exactly, which is why rows 4 and 6 must stay white.
    EXPECT_EQ(0xFF000000u, window.m_Pixels.At(9, 5));
    // Half covered, so the check asks for any ink and not for full black.
    EXPECT_NE(0xFFFFFFFFu, window.m_Pixels.At(2, 5));
    EXPECT_EQ(0xFFFFFFFFu, window.m_Pixels.At(5, 4));
    EXPECT_EQ(0xFFFFFFFFu, window.m_Pixels.At(5, 6));

    // Integer points are plotted as DrawPoint does: a mark on the pixel, nothing around it.
    const Core::C2DPoint points[] = {Core::C2DPoint(20, 20), Core::C2DPoint(25, 22)};
    // The two points lie far enough apart that neither mark can touch the neighbours checked for
    // the other.
    surface.DrawPoints(points, 2);
    for (const Core::C2DPoint& p : points)
    {
        EXPECT_NE(0xFFFFFFFFu, window.m_Pixels.At(p.GetX(), p.GetY()));
        EXPECT_EQ(0xFFFFFFFFu, window.m_Pixels.At(p.GetX() + 1, p.GetY()));
        EXPECT_EQ(0xFFFFFFFFu, window.m_Pixels.At(p.GetX(), p.GetY() + 1));
    }
}

TEST(CDrawSurface, RestoreState_BringsBackThePenForLinesAndText)
{
    SWindowSurface window(120, 40);
    IDrawSurface& surface = *window.m_Surface;
    CTestFont font;
    surface.SetFont(font);
    surface.SaveState();
    // The red is set between save and restore, so everything drawn afterwards must use the black
    // default pen again.
    surface.SetPenColor(kRed);
    surface.RestoreState();
    // Row 35 lies well below the text, which starts at row 2, so the two do not mix in the pixel
    // checks.
    surface.DrawLine(Core::C2DPoint(0, 35), Core::C2DPoint(100, 35));
    surface.DrawText("Hello", Core::C2DPoint(2, 2));
    EXPECT_EQ(0xFF000000u, window.m_Pixels.At(50, 35));
    EXPECT_FALSE(window.m_Pixels.InkBounds().IsEmpty());
    EXPECT_FALSE(window.m_Pixels.HasReddish());

    // HasReddish looks at the whole buffer, so red may only be drawn after the check that nothing
    // is red.
    surface.SetPenColor(kRed);
    surface.DrawText("Hello", Core::C2DPoint(60, 2));
    EXPECT_TRUE(window.m_Pixels.HasReddish());
}

TEST(CDrawSurface, PenStyle_IsKeptWithTheStateAndDrawsSolid)
{
    SWindowSurface window(40, 10);
    IDrawSurface& surface = *window.m_Surface;
    EXPECT_EQ(0, surface.GetPenStyle());
    // Style 2 is set before the save and 4 after it, so the restore has to bring back 2 and not
    // the initial 0.
    surface.SetPenStyle(2);
    surface.SaveState();
    surface.SetPenStyle(4);
    EXPECT_EQ(4, surface.GetPenStyle());
    // Every style is drawn solid: no gap along a dotted line.
    surface.DrawLine(Core::C2DPoint(0, 5), Core::C2DPoint(30, 5));
    // Pixels 0 and 30 are left out because the ends of the line cover them only by half.
    for (int x = 1; x < 30; ++x)
        EXPECT_EQ(0xFF000000u, window.m_Pixels.At(x, 5)) << x;
    surface.RestoreState();
    EXPECT_EQ(2, surface.GetPenStyle());
}

TEST(CDrawSurface, Text_NeedsAFontAndMeasuresTheLine)
{
    SWindowSurface window(200, 40);
    CDrawSurface& surface = dynamic_cast<CDrawSurface&>(*window.m_Surface);
    // No font has been set yet, so both ways of drawing text must leave the window white.
    surface.DrawText("Hello", Core::C2DPoint(2, 2));
    CTextFormat format;
    surface.DrawTextInRectangle("Hello", Core::C2DRectangle(0, 0, 200, 40), format);
    EXPECT_TRUE(window.m_Pixels.InkBounds().IsEmpty());

    EXPECT_EQ(Core::C2DSize(0, 0), surface.MeasureText(nullptr));
    // The bytes FF FE are not valid UTF-8. Measured while no font is set, they and the null text
    // must give an empty size instead of failing.
    EXPECT_EQ(Core::C2DSize(0, 0), surface.GetTextExtent("\xff\xfe"));
    CTestFont font;
    surface.SetFont(font);
    const Core::C2DSize hello = surface.GetTextExtent("Hello");
    // DejaVu Sans at 12 points: a line is ceil(ascent + descent) = 14 pixels high.
    EXPECT_EQ(14, hello.GetHeight());
    EXPECT_GT(hello.GetWidth(), surface.GetTextExtent("Hell").GetWidth());
    // An empty text still takes up the height of a line, only without width.
    EXPECT_EQ(14, surface.GetTextExtent("").GetHeight());
    EXPECT_EQ(0, surface.GetTextExtent("").GetWidth());
    format.SetSingleLine(false);
    EXPECT_EQ(hello, surface.GetTextExtent("Hello", format));
    format.SetSingleLine(true);
    // Without word break the width of 3 is no limit, so the text keeps its full extent.
    EXPECT_EQ(hello, surface.GetTextExtent("Hello", format, 3));

    // An opaque text box is filled with the fill colour first.
    surface.SetTransparentMode(false);
    surface.SetFillColor(Core::CRGBColor(0, 0, 255));
    surface.DrawText("Hello", Core::C2DPoint(100, 10));
    EXPECT_EQ(0xFF0000FFu, window.m_Pixels.At(100, 10));
    // The last pixel inside the box is at start + size - 1 in both directions; the next check
    // takes the first pixel to the right of the box, which must stay white.
    EXPECT_EQ(0xFF0000FFu, window.m_Pixels.At(100 + hello.GetWidth() - 1, 10 + hello.GetHeight() - 1));
    EXPECT_EQ(0xFFFFFFFFu, window.m_Pixels.At(100 + hello.GetWidth(), 10));
}

namespace {

// The text drawn in black on white into a box at (0, 0) of a 120 x 80 window, top and left aligned unless given.
CWindowPixels DrawnText(const char* text, bool singleLine, bool wordBreak, const Core::C2DSize& box,
                        Core::Align::EVAlign vertical = Core::Align::VAlignTop,
                        Core::Align::EHAlign horizontal = Core::Align::HAlignLeft)
{
    // The window goes at the end of the function. The pixels are returned as a copy, so pictures
    // from several calls can be compared side by side.
    SWindowSurface window(120, 80);
    CTestFont font;
    window.m_Surface->SetFont(font);
    CTextFormat format;
    format.SetSingleLine(singleLine);
    format.SetWordBreak(wordBreak);
    format.SetVAlign(vertical);
    format.SetHAlign(horizontal);
    window.m_Surface->DrawTextInRectangle(text, Core::C2DRectangle(Core::C2DPoint(0, 0), box), format);
    return window.m_Pixels;
}

// Both pictures must have the same size: the loops follow the first one and index the second
// without a check.
bool SamePixels(const CWindowPixels& a, const CWindowPixels& b)
{
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

} // namespace

TEST(CDrawSurface, MultiLineAndWordBreak_LayTheTextOutInLinesOneUnderTheOther)
{
    SWindowSurface window(120, 80);
    CDrawSurface& surface = dynamic_cast<CDrawSurface&>(*window.m_Surface);
    CTestFont font;
    surface.SetFont(font);
    const Core::C2DSize hello = surface.GetTextExtent("Hello");
    const Core::C2DSize world = surface.GetTextExtent("World");
    CTextFormat multi;
    multi.SetSingleLine(false);
    const Core::C2DSize two = surface.GetTextExtent("Hello\nWorld", multi);
    const Core::C2DSize three = surface.GetTextExtent("Hello\nWorld\nHello", multi);
    // A block is as wide as its widest line.
    EXPECT_EQ(std::max(hello.GetWidth(), world.GetWidth()), two.GetWidth());
    // The block grows by one line pitch a line: at least the height of a line.
    EXPECT_GE(two.GetHeight(), 2 * hello.GetHeight() - 1);
    EXPECT_LE(two.GetHeight(), 2 * hello.GetHeight() + 4);
    // The third line must add as much as the second did; one pixel is allowed because sizes are
    // rounded to whole pixels.
    EXPECT_NEAR(three.GetHeight() - two.GetHeight(), two.GetHeight() - hello.GetHeight(), 1);

    // Word break wraps at the width it is given, and only with one; a text that fits stays one line.
    CTextFormat wrapping;
    wrapping.SetWordBreak(true);
    // Room for the wider word and two pixels more, but not for both words, so the break has to
    // fall at the space.
    const int narrow = std::max(hello.GetWidth(), world.GetWidth()) + 2;
    EXPECT_EQ(two, surface.GetTextExtent("Hello World", wrapping, narrow));
    // A width of 0 means no limit, not a box without room.
    EXPECT_EQ(surface.GetTextExtent("Hello World"), surface.GetTextExtent("Hello World", wrapping, 0));
    EXPECT_EQ(surface.GetTextExtent("Hello World"), surface.GetTextExtent("Hello World", wrapping, 119));
    multi.SetWordBreak(true);
    // Breaks from wrapping and from line ends add up: "Hello World" wraps into two lines and the
    // text after the line end makes the third.
    EXPECT_EQ(three.GetHeight(), surface.GetTextExtent("Hello World\nHello", multi, narrow).GetHeight());

    // The pictures: the first of two lines is the one line drawn alone; the wrapped text is the text with its
    // line end; a text that fits is drawn as without word break.
    const CWindowPixels alone = DrawnText("Hello", true, false, Core::C2DSize(120, 80));
    const CWindowPixels lines = DrawnText("Hello\nWorld", false, false, Core::C2DSize(120, 80));
    const Core::C2DRectangle ink = lines.InkBounds();
    const Core::C2DRectangle firstInk = alone.InkBounds();
    ASSERT_FALSE(firstInk.IsEmpty());
    EXPECT_EQ(firstInk.GetY(), ink.GetY());
    // The ink must reach at least half a line further down than the single line does, which proves
    // that the second line was drawn below it.
    EXPECT_GT(ink.GetBottom(), firstInk.GetBottom() + hello.GetHeight() / 2);
    // Stops two rows short of the line height, at row 11 for a height of 14, to keep the ink of
    // the second line out of the comparison.
    for (int y = 0; y < hello.GetHeight() - 2; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(alone.At(x, y), lines.At(x, y)) << x << ", " << y;
    EXPECT_TRUE(SamePixels(lines, DrawnText("Hello World", true, true, Core::C2DSize(narrow, 80))));
    EXPECT_TRUE(SamePixels(alone, DrawnText("Hello", true, true, Core::C2DSize(120, 80))));
    // The text fits into 110 pixels, so the path with word break must centre it on exactly the
    // same pixels as the path without.
    EXPECT_TRUE(SamePixels(DrawnText("Hello World", true, false, Core::C2DSize(110, 40), Core::Align::VAlignCenter,
                                     Core::Align::HAlignCenter),
                           DrawnText("Hello World", true, true, Core::C2DSize(110, 40), Core::Align::VAlignCenter,
                                     Core::Align::HAlignCenter)));

    // The block is aligned as a whole, each line on its own: bottom and right alignment end at the box's edges.
    const Core::C2DRectangle low =
        DrawnText("Hello\nWorld", false, false, Core::C2DSize(100, 70), Core::Align::VAlignBottom,
                  Core::Align::HAlignRight)
            .InkBounds();
    EXPECT_LE(low.GetBottom(), 70);
    // These letters have no descenders, so the part of the line below the baseline stays blank;
    // the 6 pixels allow for that, and the 4 further down for the space beside the last glyph.
    EXPECT_GT(low.GetBottom(), 70 - 6);
    EXPECT_LE(low.GetRight(), 100);
    EXPECT_GT(low.GetRight(), 100 - 4);
    // Alignment moves the block but must not change the distance between its lines.
    EXPECT_EQ(ink.GetHeight(), low.GetHeight());
}

TEST(CDrawSurface, Escapement90_TurnsTheExtentAndTheTextBox)
{
    CTestFont font;
    SWindowSurface window(60, 120);
    IDrawSurface& surface = *window.m_Surface;
    surface.SetFont(font);
    const Core::C2DSize flat = surface.GetTextExtent("Turned");
    font.SetEscapement(90);
    // Set again after the change, so the check does not depend on whether the surface refers to
    // the font or keeps a copy.
    surface.SetFont(font);
    // Width and height change places: a text 14 pixels high and w wide now takes 14 across and w
    // down.
    EXPECT_EQ(Core::C2DSize(flat.GetHeight(), flat.GetWidth()), surface.GetTextExtent("Turned"));

    // Laid out in the unrotated box H × W from (0, H) turned by −90°: the text reads upwards, left aligned
    // at the bottom of the box.
    CTextFormat format;
    format.SetHAlign(Core::Align::HAlignLeft);
    const Core::C2DRectangle box(10, 5, 30, 100);
    surface.DrawTextInRectangle("Turned", box, format);
    const Core::C2DRectangle ink = window.m_Pixels.InkBounds();
    ASSERT_FALSE(ink.IsEmpty());
    // Taller than wide shows that the glyphs were really turned and not merely moved.
    EXPECT_GT(ink.GetHeight(), ink.GetWidth());
    EXPECT_LE(box.GetX(), ink.GetX());
    EXPECT_GE(box.GetRight(), ink.GetRight());
    EXPECT_GE(box.GetBottom() + 1, ink.GetBottom()); // anti-aliased edges may reach one pixel further
    // Text that reads upwards starts at the bottom, so left alignment must put its first letter
    // within three pixels of the lower edge.
    EXPECT_GE(ink.GetBottom(), box.GetBottom() - 3);
    // The ink ends one text length above the bottom of the box; the tolerance covers the blank
    // space beside the outer glyphs.
    EXPECT_NEAR(box.GetBottom() - flat.GetWidth(), ink.GetY(), 3);
}

TEST(CDrawSurface, TranslationAndClip)
{
    SWindowSurface window(40, 30);
    IDrawSurface& surface = *window.m_Surface;
    EXPECT_EQ(Core::C2DRectangle(0, 0, 40, 30), surface.GetClipRectangle());
    surface.SaveState();
    surface.ClipToRectangle(Core::C2DRectangle(5, 6, 10, 8));
    EXPECT_EQ(Core::C2DRectangle(5, 6, 10, 8), surface.GetClipRectangle());
    surface.Translate(Core::C2DVector(2, 3));
    // The clip is answered in the current coordinates. Its place in the window stays the same, so
    // moving the origin by (2, 3) turns (5, 6) into (3, 3).
    EXPECT_EQ(Core::C2DRectangle(3, 3, 10, 8), surface.GetClipRectangle());
    surface.SetFillColor(Core::CRGBColor(0, 0, 0));
    // Far larger than the clip on all sides, so the ink that remains shows the clip's exact place
    // in window pixels, unchanged by the translation.
    surface.FillRectangle(Core::C2DRectangle(-10, -10, 100, 100));
    EXPECT_EQ(Core::C2DRectangle(5, 6, 10, 8), window.m_Pixels.InkBounds());
    // The restore must undo the clip and the translation together.
    surface.RestoreState();
    EXPECT_EQ(Core::C2DRectangle(0, 0, 40, 30), surface.GetClipRectangle());

    // A window surface answers the CTM's translation, negated: the flip puts the origin at the top.
    surface.Translate(Core::C2DVector(5, 7));
    // The flip puts the CTM's offset at (0, 30). Moving by (5, 7) with the y axis turned over
    // gives (5, 30 - 7) = (5, 23), which is answered negated as (-5, -23).
    EXPECT_EQ(Core::C2DVector(-5, -(30 - 7)), surface.GetTranslation());

    // A flipped bitmap surface answers the user-space offset.
    CDIBBitmap bitmap(Core::C2DSize(20, 20), 32);
    std::unique_ptr<IDrawSurface> bitmapSurface(bitmap.GetSurface());
    bitmapSurface->Translate(Core::C2DVector(5, 7));
    EXPECT_EQ(Core::C2DVector(5, 7), bitmapSurface->GetTranslation());
}

TEST(CDrawSurface, DetachNativeContext_LeavesTheContextToTheCaller)
{
    CWindowPixels pixels(8, 8);
    CGContextRef context = pixels.CreateContext();
    // A second reference besides the one from CreateContext. It keeps the context alive for the
    // counts below even if the surface released the first.
    CGContextRetain(context);
    IAdaptedDrawSurface* surface = dynamic_cast<IAdaptedDrawSurface*>(CreateDrawSurface(context));
    ASSERT_NE(nullptr, surface);
    // Still two: creating the surface takes over a reference and adds none.
    EXPECT_EQ(2, CFGetRetainCount(context));
    EXPECT_EQ(context, surface->DetachNativeContext());
    // The surface has no context any more; drawing on it must do nothing, neither fail nor reach
    // the old pixels.
    surface->SetFillColor(Core::CRGBColor(0, 0, 0));
    surface->FillRectangle(Core::C2DRectangle(0, 0, 8, 8));
    surface->DrawLine(Core::C2DPoint(0, 0), Core::C2DPoint(7, 7));
    delete surface;
    // Deleting a detached surface releases nothing, so both references are the test's to give
    // back.
    EXPECT_EQ(2, CFGetRetainCount(context));
    EXPECT_TRUE(pixels.InkBounds().IsEmpty());
    CGContextRelease(context);
    CGContextRelease(context);
}

TEST(CDrawSurface, DrawImage_WholeImagePartsAndSourcesOutside)
{
    // A 4 × 2 image: left half red, right half blue.
    CDIBBitmap bitmap(Core::C2DSize(4, 2), 32);
    {
        // The block ends the drawing surface before the image is made from the finished pixels.
        std::unique_ptr<IDrawSurface> surface(bitmap.GetSurface());
        surface->SetFillColor(kRed);
        surface->FillRectangle(Core::C2DRectangle(0, 0, 2, 2));
        surface->SetFillColor(Core::CRGBColor(0, 0, 255));
        surface->FillRectangle(Core::C2DRectangle(2, 0, 2, 2));
    }
    std::unique_ptr<ISharedImage> image(bitmap.CreateImage());
    SWindowSurface window(20, 10);
    IDrawSurface& surface = *window.m_Surface;
    surface.DrawImage(*image, Core::C2DPoint(0, 0), Core::C2DPoint(1, 1), Core::C2DSize(4, 2));
    // The image covers columns 1 to 4 and rows 1 to 2 of the window: columns 1 and 2 are red, 3
    // and 4 blue.
    EXPECT_EQ(0xFFFF0000u, window.m_Pixels.At(1, 1));
    EXPECT_EQ(0xFF0000FFu, window.m_Pixels.At(4, 2));
    EXPECT_EQ(Core::C2DRectangle(1, 1, 4, 2), window.m_Pixels.InkBounds());

    // Starting at source column 2 selects the blue half alone.
    surface.DrawImage(*image, Core::C2DPoint(2, 0), Core::C2DPoint(10, 5), Core::C2DSize(2, 2));
    EXPECT_EQ(0xFF0000FFu, window.m_Pixels.At(10, 5));
    EXPECT_EQ(0xFF0000FFu, window.m_Pixels.At(11, 6));

    const Core::C2DRectangle before = window.m_Pixels.InkBounds();
    // The source (8, 8) lies outside the 4 x 2 image and the next call has no width; neither may
    // add ink.
    surface.DrawImage(*image, Core::C2DPoint(8, 8), Core::C2DPoint(15, 0), Core::C2DSize(2, 2));
    surface.DrawImage(*image, Core::C2DPoint(0, 0), Core::C2DPoint(15, 0), Core::C2DSize(0, 2));
    EXPECT_EQ(before, window.m_Pixels.InkBounds());

    // Half opacity over white.
    surface.DrawBitmap(bitmap, Core::C2DPoint(0, 0), Core::C2DPoint(14, 7), Core::C2DSize(1, 1), 128);
    const uint32_t blended = window.m_Pixels.At(14, 7);
    // Red stays full because the white ground and the red pixel both have it at 255; blue falls to
    // about 255 * (1 - 128 / 255) = 127.
    EXPECT_EQ(0xFFu, (blended >> 16) & 0xFF);
    EXPECT_NEAR(127, static_cast<int>(blended & 0xFF), 2);
}

TEST(CDrawSurface, MeasureTextLine_WithoutSurfaceMatchesASurface)
{
    CTestFont font("DejaVu Serif", 20);
    SWindowSurface window(10, 10);
    const Core::C2DSize onSurface = MeasureTextLine("Measure me", &font, window.m_Surface.get());
    // Without a surface the function must find the same extent on its own, so layouts computed
    // before drawing match what is drawn.
    EXPECT_EQ(onSurface, MeasureTextLine("Measure me", &font, nullptr));
    EXPECT_GT(onSurface.GetWidth(), 0);
    EXPECT_EQ(Core::C2DSize(0, 0), MeasureTextLine(nullptr, &font, nullptr));
}

TEST(CDrawSurface, FontQualityNoAntiAlias_DrawsOnlyFullPixels)
{
    for (EFontQuality quality : {FontQualityAntiAlias, FontQualityNoAntiAlias})
    {
        SWindowSurface window(120, 30);
        // Each quality gets its own window and font, so no ink from the first pass can count as
        // partial in the second.
        CTestFont font;
        font.SetQuality(quality);
        window.m_Surface->SetFont(font);
        window.m_Surface->DrawText("Quality", Core::C2DPoint(2, 2));
        bool partial = false;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const uint32_t pixel = window.m_Pixels.At(x, y);
                // The pen is black on white, so a pixel of another value was covered only in part.
                partial = partial || (pixel != 0xFFFFFFFFu && pixel != 0xFF000000u);
            }
        // With anti-aliasing partial pixels are expected and without it none, so one comparison
        // serves both passes; a failure prints the quality.
        EXPECT_EQ(quality != FontQualityNoAntiAlias, partial) << quality;
    }
}

namespace {

// Wraps a native layer for DrawLayer. It owns the layer from the constructor to the destructor,
// and GetNativeLayer lends the handle without a retain.
class CTestLayer : public ILayer
{
public:
    CTestLayer(CGContextRef context, int width, int height)
        : m_Layer(CGLayerCreateWithContext(context, CGSizeMake(width, height), nullptr))
    {
    }
    ~CTestLayer() override { CGLayerRelease(m_Layer); }
    CGLayerRef GetNativeLayer() const override { return m_Layer; }
    Core::C2DSize GetSize() const override
    {
        const CGSize size = CGLayerGetSize(m_Layer);
        // The cast loses nothing, as the layer was made from whole numbers.
        return Core::C2DSize(static_cast<int>(size.width), static_cast<int>(size.height));
    }

private:
    CGLayerRef m_Layer;
};

} // namespace

TEST(CDrawSurface, DrawLayer_KeepsTheLayersTopRowOnTop)
{
    SWindowSurface window(20, 20);
    CTestLayer layer(window.m_Surface->GetNativeContext(), 4, 2);
    // The layer's own context is unflipped: its top row is at y = 1.
    CGContextRef layerContext = CGLayerGetContext(layer.GetNativeLayer());
    // Red goes into the top row and blue into the bottom one, so a layer drawn upside down would
    // swap the colours checked below.
    CGContextSetRGBFillColor(layerContext, 1, 0, 0, 1);
    CGContextFillRect(layerContext, CGRectMake(0, 1, 4, 1));
    CGContextSetRGBFillColor(layerContext, 0, 0, 1, 1);
    CGContextFillRect(layerContext, CGRectMake(0, 0, 4, 1));
    window.m_Surface->DrawLayer(layer, Core::C2DPoint(3, 5));
    EXPECT_EQ(0xFFFF0000u, window.m_Pixels.At(3, 5));
    // The last pixel of the layer: 3 + 4 - 1 = 6 across and 5 + 2 - 1 = 6 down.
    EXPECT_EQ(0xFF0000FFu, window.m_Pixels.At(6, 6));
    EXPECT_EQ(Core::C2DRectangle(3, 5, 4, 2), window.m_Pixels.InkBounds());
    // An alpha of 0 must leave no trace, so the ink keeps the bounds of the first draw.
    window.m_Surface->DrawLayer(layer, Core::C2DPoint(10, 10), 0);
    EXPECT_EQ(Core::C2DRectangle(3, 5, 4, 2), window.m_Pixels.InkBounds());
}

TEST(CDrawSurface, GetBitmap_ViewsABitmapContextUntilDetached)
{
    CDIBBitmap bitmap(Core::C2DSize(3, 3), 32);
    // This reference goes to the surface and comes back through DetachNativeContext, so the test
    // releases it at the end.
    CGContextRef context = CGContextRetain(bitmap.GetNativeContext());
    {
        CDrawSurface surface(context);
        IBitmap* view = surface.GetBitmap();
        ASSERT_NE(nullptr, view);
        // The view is made once and kept; asking again must give the same object.
        EXPECT_EQ(view, surface.GetBitmap());
        EXPECT_EQ(bitmap.GetBits(), view->GetBits());
        EXPECT_EQ(Core::C2DSize(3, 3), view->GetSize());
        EXPECT_EQ(context, surface.DetachNativeContext());
        // After detaching there is no context to view, so the answer turns to null.
        EXPECT_EQ(nullptr, surface.GetBitmap());
    }
    // The view freed neither the context nor the pixels.
    EXPECT_EQ(2, CFGetRetainCount(context));
    // Writing to the last pixel after the surface has gone shows that the bitmap's memory is still
    // in place.
    std::unique_ptr<IRGBPixelAccess>(bitmap.GetPixelAccess())->SetPixel(Core::C2DPoint(2, 2), kRed);
    CGContextRelease(context);
}
