#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include "Zolva/Core/Core/TArgCommand.h"
#include "Zolva/Graphics/Drawers/CColorDrawer.h"
#include "Zolva/Graphics/Drawers/CMultiFilmStripDrawer.h"
#include "Zolva/Graphics/Drawers/CMultiImageDrawer.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;
using GraphicsTest::CRecordingSurface;
using GraphicsTest::NewImage;
using GraphicsTest::SDrawn;

namespace {

// Counts the redraw requests of a drawer while it lives.
class CRedrawCounter
{
public:
    explicit CRedrawCounter(I2DGraphics& drawer) : m_Drawer(drawer), m_OnRedraw(this, &CRedrawCounter::OnRedraw)
    {
        m_Drawer.GetRedrawEvent().AddListener(m_OnRedraw);
    }
    ~CRedrawCounter() { m_Drawer.GetRedrawEvent().RemoveListener(&m_OnRedraw); }

    int m_Count = 0;
    Core::C2DRectangle m_Last;

private:
    void OnRedraw(const Core::C2DRectangle& rectangle)
    {
        ++m_Count;
        m_Last = rectangle;
    }

    I2DGraphics& m_Drawer;
    Core::TArgCommand<CRedrawCounter, const Core::C2DRectangle&> m_OnRedraw;
};

} // namespace

TEST(CColorDrawer, FillsTheAreaAndRedrawsOnlyOnAColourChange)
{
    CColorDrawer drawer(Core::CRGBColor(10, 20, 30), true);
    drawer.SetSize(Core::C2DSize(8, 5));
    EXPECT_FALSE(drawer.IsTransparent());
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(-40, 900)));
    EXPECT_FALSE(CColorDrawer(Core::CRGBColor(), false).HitTest(Core::C2DPoint(1, 1)));

    CRecordingSurface surface;
    drawer.Draw(surface, nullptr);
    CSimple2DRegion region(Core::C2DRectangle(2, 1, 3, 3));
    drawer.Draw(surface, &region);
    ASSERT_EQ(2u, surface.m_Drawn.size());
    EXPECT_EQ(SDrawn::Fill, surface.m_Drawn[0].m_Kind);
    EXPECT_EQ(Core::CRGBColor(10, 20, 30), surface.m_Drawn[0].m_Color);
    EXPECT_EQ(Core::C2DSize(8, 5), surface.m_Drawn[0].m_Size);
    EXPECT_EQ(Core::C2DPoint(2, 1), surface.m_Drawn[1].m_Destination);
    EXPECT_EQ(Core::C2DSize(3, 3), surface.m_Drawn[1].m_Size);

    CRedrawCounter redraws(drawer);
    drawer.SetColor(Core::CRGBColor(10, 20, 30));
    EXPECT_EQ(0, redraws.m_Count);
    for (const Core::CRGBColor& color : {Core::CRGBColor(11, 20, 30), Core::CRGBColor(11, 21, 30),
                                         Core::CRGBColor(11, 21, 31)})
        drawer.SetColor(color);
    EXPECT_EQ(3, redraws.m_Count);
    EXPECT_EQ(Core::C2DRectangle(0, 0, 8, 5), redraws.m_Last);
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
    drawer.FitSize();
    EXPECT_EQ(Core::C2DSize(25, 30), drawer.GetSize());
    EXPECT_FALSE(drawer.IsTransparent());

    CRecordingSurface surface;
    CSimple2DRegion region(Core::C2DRectangle(5, 20, 20, 10));
    drawer.Draw(surface, &region);
    ASSERT_EQ(1u, surface.m_Drawn.size());
    EXPECT_EQ(small->GetNativeImage(), surface.m_Drawn[0].m_Image);
    EXPECT_EQ(Core::C2DPoint(5, 20), surface.m_Drawn[0].m_Source);
    EXPECT_EQ(Core::C2DPoint(5, 20), surface.m_Drawn[0].m_Destination);
    EXPECT_EQ(Core::C2DSize(5, 10), surface.m_Drawn[0].m_Size);
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(9, 29)));
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(10, 0)));

    CRedrawCounter redraws(drawer);
    drawer.SetImageIndex(0);
    EXPECT_EQ(0, redraws.m_Count);
    drawer.SetImageIndex(1);
    EXPECT_EQ(1, redraws.m_Count);
    EXPECT_EQ(Core::C2DRectangle(0, 0, 25, 30), redraws.m_Last);
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(24, 0)));
    // An empty slot and an index past the catalog draw nothing, hit nowhere and are transparent.
    for (int index : {2, 3})
    {
        drawer.SetImageIndex(index);
        surface.m_Drawn.clear();
        drawer.Draw(surface, nullptr);
        EXPECT_TRUE(surface.m_Drawn.empty());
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
        drawer.FitSize();
        EXPECT_EQ(c.m_Frame, drawer.GetSize());
        for (size_t frame = 0; frame < c.m_Starts.size(); ++frame)
        {
            drawer.SetFrameIndex(static_cast<int>(frame));
            CRecordingSurface surface;
            drawer.Draw(surface, nullptr);
            ASSERT_EQ(1u, surface.m_Drawn.size());
            EXPECT_EQ(c.m_Starts[frame], surface.m_Drawn[0].m_Source) << frame;
            EXPECT_EQ(Core::C2DPoint(0, 0), surface.m_Drawn[0].m_Destination);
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
    CRecordingSurface surface;
    CSimple2DRegion region(Core::C2DRectangle(3, 50, 10, 30));
    drawer.Draw(surface, nullptr);
    drawer.Draw(surface, &region);
    ASSERT_EQ(2u, surface.m_Drawn.size());
    EXPECT_EQ(Core::C2DPoint(0, 120), surface.m_Drawn[0].m_Source);
    EXPECT_EQ(Core::C2DSize(40, 60), surface.m_Drawn[0].m_Size);
    EXPECT_EQ(Core::C2DPoint(3, 170), surface.m_Drawn[1].m_Source);
    EXPECT_EQ(Core::C2DPoint(3, 50), surface.m_Drawn[1].m_Destination);

    // The hit test moves the point into the frame: the last frame's last row is inside the strip, the row after
    // a frame past the end is not.
    drawer.SetFrameIndex(4);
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
    drawer.GetCatalog().SetAlphaImage(1, *first, nullptr, 255);
    drawer.GetCatalog().SetNormalImage(2, *second, nullptr);
    CRedrawCounter redraws(drawer);
    drawer.SetImageIndex(1);
    EXPECT_EQ(1, drawer.GetImageIndex());
    EXPECT_EQ(0, redraws.m_Count);
    EXPECT_TRUE(drawer.IsTransparent());
    drawer.SetImageIndex(2);
    EXPECT_EQ(1, redraws.m_Count);
    drawer.SetImageIndex(2);
    drawer.SetFrameIndex(0);
    EXPECT_EQ(1, redraws.m_Count);
    drawer.SetFrameIndex(1);
    EXPECT_EQ(2, redraws.m_Count);
    // Frame count and direction are plain settings.
    drawer.SetFrameCount(4);
    drawer.SetVertical(false);
    EXPECT_EQ(2, redraws.m_Count);
}
