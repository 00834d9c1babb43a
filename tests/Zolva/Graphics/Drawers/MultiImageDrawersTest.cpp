/*
 * Paints colour, multi-image and film-strip drawers onto a recording surface and compares the
 * recorded calls with expected ones, so no pixels are examined. The tests fill a catalog where the
 * drawer has one, set the drawer up, and use GetParts to reduce what Record returns to triples of
 * source, size and destination. An attached CRedrawRecorder counts redraw requests, which shows
 * whether a setter told a real change from a repeated value. Its count adds up from the moment it
 * is attached, so the expected numbers depend on the order of the calls.
 */
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include "Zolva/Graphics/Drawers/CColorDrawer.h"
#include "Zolva/Graphics/Drawers/CMultiFilmStripDrawer.h"
#include "Zolva/Graphics/Drawers/CMultiImageDrawer.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;
using GraphicsTest::CRedrawRecorder;
using GraphicsTest::GetParts;
using GraphicsTest::NewImage;
using GraphicsTest::Record;
using GraphicsTest::SDrawn;
using GraphicsTest::SPart;


TEST(CColorDrawer, FillsTheAreaAndRedrawsOnlyOnAColourChange)
{
    CColorDrawer drawer(Core::CRGBColor(10, 20, 30), true);
    drawer.SetSize(Core::C2DSize(8, 5));
    EXPECT_FALSE(drawer.IsTransparent());
    // The point lies far outside the 8 by 5 area, so the constructor's second argument decides the
    // answer, not the area.
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(-40, 900)));
    EXPECT_FALSE(CColorDrawer(Core::CRGBColor(), false).HitTest(Core::C2DPoint(1, 1)));

    const std::vector<SDrawn> whole = Record(drawer);
    ASSERT_EQ(1u, whole.size());
    EXPECT_EQ(SDrawn::Fill, whole[0].m_Kind);
    EXPECT_EQ(Core::CRGBColor(10, 20, 30), whole[0].m_Color);
    EXPECT_EQ(Core::C2DSize(8, 5), whole[0].m_Size);
    // A part lists source, size and destination. This area lies inside the 8 by 5 drawer, so it
    // comes back uncut and at its own position.
    const Core::C2DRectangle area(2, 1, 3, 3);
    EXPECT_EQ(std::vector<SPart>({{{2, 1}, {3, 3}, {2, 1}}}), GetParts(Record(drawer, &area)));

    CRedrawRecorder redraws(drawer);
    drawer.SetColor(Core::CRGBColor(10, 20, 30));
    EXPECT_EQ(0, redraws.GetCount());
    // Each colour differs from the one before in a single channel, red, then green, then blue, so
    // a comparison that skipped a channel would leave the count below 3.
    for (const Core::CRGBColor& color : {Core::CRGBColor(11, 20, 30), Core::CRGBColor(11, 21, 30),
                                         Core::CRGBColor(11, 21, 31)})
        drawer.SetColor(color);
    EXPECT_EQ(3, redraws.GetCount());
    EXPECT_EQ(Core::C2DRectangle(0, 0, 8, 5), redraws.m_Rectangles.back());
    EXPECT_EQ(Core::CRGBColor(11, 21, 31), drawer.GetColor());
}

TEST(CMultiImageDrawer, DrawsTheCurrentSlotOneToOne)
{
    std::unique_ptr<ISharedImage> small(NewImage(10, 30)), wide(NewImage(25, 12));
    CMultiImageDrawer drawer;
    EXPECT_EQ(Core::C2DSize(0, 0), drawer.GetMaxImageSize());
    EXPECT_TRUE(drawer.IsTransparent());
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetNormalImage(0, *small, nullptr);
    drawer.GetCatalog().SetAlphaImage(1, *wide, nullptr, 255);
    // The fitted size takes its width and height from different slots: 25 from the second picture
    // and 30 from the first. Slot 2 is empty and adds nothing.
    drawer.FitSize();
    EXPECT_EQ(Core::C2DSize(25, 30), drawer.GetSize());
    EXPECT_FALSE(drawer.IsTransparent());

    // The area spans columns 5 to 24 and rows 20 to 29, but the picture in slot 0 has only 10
    // columns. The part is cut to columns 5 to 9, which gives 5 by 10, and nothing is stretched to
    // the drawer's width of 25.
    const Core::C2DRectangle area(5, 20, 20, 10);
    const std::vector<SDrawn> drawn = Record(drawer, &area);
    EXPECT_EQ(std::vector<SPart>({{{5, 20}, {5, 10}, {5, 20}}}), GetParts(drawn));
    EXPECT_EQ(small->GetNativeImage(), drawn[0].m_Image);
    // (9, 29) is the last pixel of the 10 by 30 picture. (10, 0) is still inside the 25 by 30
    // drawer, so hits follow the current picture and not the drawer's size.
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(9, 29)));
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(10, 0)));

    CRedrawRecorder redraws(drawer);
    drawer.SetImageIndex(0);
    EXPECT_EQ(0, redraws.GetCount());
    drawer.SetImageIndex(1);
    EXPECT_EQ(1, redraws.GetCount());
    // The request covers the whole drawer and not just the 25 by 12 of the new picture, because
    // rows 12 to 29 of the old one have to be repainted as well.
    EXPECT_EQ(Core::C2DRectangle(0, 0, 25, 30), redraws.m_Rectangles.back());
    // An image set through SetAlphaImage makes the drawer transparent even with an alpha of 255.
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(24, 0)));
    // An empty slot and an index past the catalog draw nothing, hit nowhere and are transparent.
    for (int index : {2, 3})
    {
        drawer.SetImageIndex(index);
        EXPECT_TRUE(Record(drawer).empty());
        EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(0, 0)));
        EXPECT_TRUE(drawer.IsTransparent());
    }
}

TEST(CMultiFilmStripDrawer, FramesOfVerticalAndHorizontalStrips)
{
    struct SCase
    {
        bool m_Vertical;
        int m_Frames;
        Core::C2DSize m_Strip;
        Core::C2DSize m_Frame;              // FitSize
        std::vector<Core::C2DPoint> m_Starts; // where each frame's source starts
    };
    // The strip is divided along its direction by the frame count: 300 / 5 gives 60 rows, and 100
    // / 3 gives 33 columns by integer division, so the starts are 0, 33 and 66 and column 99
    // belongs to no frame.
    const SCase cases[] = {
        {true, 5, {40, 300}, {40, 60}, {{0, 0}, {0, 60}, {0, 120}, {0, 180}, {0, 240}}},
        {false, 3, {100, 20}, {33, 20}, {{0, 0}, {33, 0}, {66, 0}}},
        {true, 0, {40, 300}, {40, 300}, {{0, 0}}}, // a count below 1 counts as 1
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Frames);
        std::unique_ptr<ISharedImage> strip(NewImage(c.m_Strip.GetWidth(), c.m_Strip.GetHeight()));
        CMultiFilmStripDrawer drawer;
        drawer.GetCatalog().SetCount(1);
        drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
        drawer.SetVertical(c.m_Vertical);
        drawer.SetFrameCount(c.m_Frames);
        // Direction and frame count have to be set first, because the fitted size is that of one
        // frame.
        drawer.FitSize();
        EXPECT_EQ(c.m_Frame, drawer.GetSize());
        for (size_t frame = 0; frame < c.m_Starts.size(); ++frame)
        {
            drawer.SetFrameIndex(static_cast<int>(frame));
            EXPECT_EQ(std::vector<SPart>({{c.m_Starts[frame], c.m_Frame, {0, 0}}}), GetParts(Record(drawer)))
                << frame;
        }
    }
}

TEST(CMultiFilmStripDrawer, Frame2Of5ShowsRows120To179AndHitsInItsFrame)
{
    std::unique_ptr<ISharedImage> strip(NewImage(40, 300));
    CMultiFilmStripDrawer drawer;
    EXPECT_TRUE(drawer.IsVertical());
    EXPECT_EQ(1, drawer.GetFrameCount());
    drawer.GetCatalog().SetCount(1);
    drawer.GetCatalog().SetNormalImage(0, *strip, nullptr);
    drawer.SetFrameCount(5);
    drawer.FitSize();
    drawer.SetFrameIndex(2);
    EXPECT_EQ(std::vector<SPart>({{{0, 120}, {40, 60}, {0, 0}}}), GetParts(Record(drawer)));
    // Frame 2 starts at row 2 × 60 = 120, so destination row 50 reads source row 170. The 10 rows
    // end at 179, the frame's last row.
    const Core::C2DRectangle area(3, 50, 10, 10);
    EXPECT_EQ(std::vector<SPart>({{{3, 170}, {10, 10}, {3, 50}}}), GetParts(Record(drawer, &area)));

    // The hit test moves the point into the frame: the last frame's last row is inside the strip, the row after
    // a frame past the end is not.
    drawer.SetFrameIndex(4);
    // Frame 4 puts row 59 at 4 × 60 + 59 = 299, the last of 300 rows; frame 5 puts row 0 at 300,
    // one past the strip.
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(0, 59)));
    drawer.SetFrameIndex(5);
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(0, 0)));
}

TEST(CMultiFilmStripDrawer, ImageIndex_SameNativeImageStoresWithoutRedraw)
{
    std::unique_ptr<ISharedImage> first(NewImage(4, 8)), second(NewImage(4, 8));
    CMultiFilmStripDrawer drawer;
    drawer.GetCatalog().SetCount(3);
    drawer.GetCatalog().SetNormalImage(0, *first, nullptr);
    // Slots 0 and 1 share one native image and differ only in how it is drawn, while slot 2 holds
    // another image of the same size. The redraw decision therefore has to compare native images,
    // not indexes or sizes.
    drawer.GetCatalog().SetAlphaImage(1, *first, nullptr, 255);
    drawer.GetCatalog().SetNormalImage(2, *second, nullptr);
    CRedrawRecorder redraws(drawer);
    drawer.SetImageIndex(1);
    EXPECT_EQ(1, drawer.GetImageIndex());
    EXPECT_EQ(0, redraws.GetCount());
    EXPECT_TRUE(drawer.IsTransparent());
    drawer.SetImageIndex(2);
    EXPECT_EQ(1, redraws.GetCount());
    drawer.SetImageIndex(2);
    // The frame index is still at its initial 0, so neither this call nor the repeated image index
    // changes anything.
    drawer.SetFrameIndex(0);
    EXPECT_EQ(1, redraws.GetCount());
    drawer.SetFrameIndex(1);
    EXPECT_EQ(2, redraws.GetCount());
    // Frame count and direction are plain settings.
    drawer.SetFrameCount(4);
    drawer.SetVertical(false);
    EXPECT_EQ(2, redraws.GetCount());
}
