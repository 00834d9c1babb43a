/*
 * Checks how CImageGraphics draws and hit-tests a picture in its normal, repeat and stretch modes.
 * Two views of the output are used: Record lists the calls made on a surface, and Render draws
 * into a real bitmap whose pixels are then examined. Stretch mode also keeps a scaled copy of the
 * picture, so the later tests follow when that cache is made, renewed, refused or released. The
 * drawer reports a pixel budget's refusal but still draws, by scaling directly onto the surface.
 */
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/Graphics/Support/RedrawRecorder.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Bitmaps/IPixelBudget.h"
#include "Zolva/Graphics/Drawers/CImageGraphics.h"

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

namespace {

// Draws the drawer whole into a new 32-bit bitmap of its size.
std::unique_ptr<CDIBBitmap> Render(CImageGraphics& drawer)
{
    // A new bitmap starts out zeroed, so pixels the drawer leaves alone read as 0. The surface is
    // destroyed on return, while the bitmap passes to the caller with its pixels.
    std::unique_ptr<CDIBBitmap> target(new CDIBBitmap(drawer.GetSize(), 32));
    std::unique_ptr<IDrawSurface> surface(target->GetSurface());
    drawer.Draw(*surface, nullptr);
    return target;
}

uint32_t PixelAt(const CDIBBitmap& bitmap, int x, int y)
{
    // Valid for 32-bit bitmaps only, whose rows have no padding, so a row is exactly as many units
    // long as the width. The caller must keep x and y inside the bitmap.
    return static_cast<const uint32_t*>(bitmap.GetBits())[y * bitmap.GetSize().GetWidth() + x];
}

// A picture whose left half is opaque red and right half opaque blue.
ISharedImage* NewRedBluePicture()
{
    // Two pixels are enough: scaling turns them into the two halves. The image stays usable after
    // this local bitmap is gone, and the caller owns it.
    CDIBBitmap bitmap(Core::C2DSize(2, 1), 32);
    uint32_t* bits = static_cast<uint32_t*>(bitmap.GetBits());
    bits[0] = 0xFFFF0000u;
    bits[1] = 0xFF0000FFu;
    return bitmap.CreateImage();
}

bool IsRed(uint32_t pixel)
{
    // The limits leave room for colours mixed slightly by scaling, but alpha must be fully opaque.
    // IsBlue is the same test with the channels exchanged.
    return ((pixel >> 16) & 0xFF) > 200 && (pixel & 0xFF) < 50 && (pixel >> 24) == 0xFF;
}

bool IsBlue(uint32_t pixel)
{
    return (pixel & 0xFF) > 200 && ((pixel >> 16) & 0xFF) < 50 && (pixel >> 24) == 0xFF;
}

} // namespace

TEST(CImageGraphics, FreshDrawer_TransparentDrawsNothingHitsNowhere)
{
    for (EImageDrawMode mode : {ImageDrawModeNormal, ImageDrawModeRepeat})
    {
        CImageGraphics drawer;
        drawer.SetDrawMode(mode);
        drawer.SetSize(Core::C2DSize(8, 6));
        EXPECT_TRUE(drawer.IsTransparent());
        EXPECT_EQ(Core::C2DSize(0, 0), drawer.GetImageSize());
        EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(0, 0)));
        EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(3, 3)));
        std::unique_ptr<CDIBBitmap> target = Render(drawer);
        // The drawer has a size but no picture, so all 48 pixels must still hold the 0 they
        // started with.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(0u, PixelAt(*target, x, y)) << x << "," << y;
    }
}

TEST(CImageGraphics, Repeat_TilesFromTheOriginAndFoldsHitTests)
{
    std::unique_ptr<ISharedImage> picture(NewImage(40, 20, 0xFF102030u));
    CDIBBitmap mask(Core::C2DSize(40, 20), 8);
    // Only the mask pixel (5, 5) is set; the others are 0 and do not hit.
    static_cast<uint8_t*>(mask.GetBits())[5 * 40 + 5] = 255; // 40 is a multiple of 4: rows are 40 bytes
    CImageGraphics drawer;
    drawer.SetImage(*picture, &mask);
    drawer.SetDrawMode(ImageDrawModeRepeat);
    drawer.SetSize(Core::C2DSize(100, 30));
    EXPECT_FALSE(drawer.IsTransparent());

    const std::vector<SDrawn> drawn = Record(drawer);
    // Each part is source, size and destination. Across, 100 holds two tiles of 40 and a cut one
    // of 20; down, 30 holds one of 20 and a cut one of 10. That makes 3 × 2 parts, listed row by
    // row.
    const std::vector<SPart> expected = {
        {{0, 0}, {40, 20}, {0, 0}},  {{0, 0}, {40, 20}, {40, 0}},  {{0, 0}, {20, 20}, {80, 0}},
        {{0, 0}, {40, 10}, {0, 20}}, {{0, 0}, {40, 10}, {40, 20}}, {{0, 0}, {20, 10}, {80, 20}},
    };
    EXPECT_EQ(expected, GetParts(drawn));
    for (const SDrawn& part : drawn)
    {
        EXPECT_EQ(picture->GetNativeImage(), part.m_Image);
        // −1 marks the plain draw call, made without an opacity.
        EXPECT_EQ(-1, part.m_Alpha);
    }
    // Only the tile that starts at (40, 20) meets this area, so the source is (50 − 40, 25 − 20) =
    // (10, 5).
    const Core::C2DRectangle area(50, 25, 10, 5);
    EXPECT_EQ(std::vector<SPart>({{{10, 5}, {10, 5}, {50, 25}}}), GetParts(Record(drawer, &area)));

    // (45, 25) folds onto the one bright mask pixel (5, 5).
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(45, 25)));
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(85, 5)));
    // Folds onto (6, 5), right beside the set pixel, where the mask is 0.
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(46, 25)));
    // Normal mode tests the mask where the point is.
    drawer.SetDrawMode(ImageDrawModeNormal);
    // (45, 25) lies outside the 40 × 20 mask and is no longer folded, so it misses.
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(45, 25)));
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(5, 5)));
}

TEST(CImageGraphics, Normal_DrawsThePictureOneToOneWithItsOpacity)
{
    std::unique_ptr<ISharedImage> picture(NewImage(30, 10, 0x80402010u));
    CImageGraphics drawer;
    drawer.SetAlphaImage(*picture, nullptr, 128);
    drawer.SizeToImage();
    EXPECT_EQ(Core::C2DSize(30, 10), drawer.GetSize());
    EXPECT_TRUE(drawer.IsTransparent());
    // Reaches past the picture on purpose: cut to 30 × 10, it leaves 10 × 5 pixels at (20, 5),
    // with equal source and destination.
    const Core::C2DRectangle area(20, 5, 20, 20);
    const std::vector<SDrawn> drawn = Record(drawer, &area);
    EXPECT_EQ(std::vector<SPart>({{{20, 5}, {10, 5}, {20, 5}}}), GetParts(drawn));
    EXPECT_EQ(128, drawn[0].m_Alpha);
    // Without a mask the whole picture rectangle hits, up to its last pixel (29, 9); x = 30 is the
    // first column outside.
    EXPECT_TRUE(drawer.HitTest(Core::C2DPoint(29, 9)));
    EXPECT_FALSE(drawer.HitTest(Core::C2DPoint(30, 9)));
}

TEST(CImageGraphics, Redraws_OnlyAModeChangeRequestsOne)
{
    std::unique_ptr<ISharedImage> picture(NewImage(4, 4, 0xFFFFFFFFu));
    CImageGraphics drawer;
    drawer.SetSize(Core::C2DSize(12, 7));
    CRedrawRecorder redraws(drawer);
    // Normal is already the mode, so nothing changes. Setting a picture requests no redraw either,
    // so the code that swaps pictures must ask for one itself.
    drawer.SetDrawMode(ImageDrawModeNormal);
    drawer.SetImage(*picture, nullptr);
    drawer.SetAlphaImage(*picture, nullptr, 255);
    EXPECT_TRUE(redraws.m_Rectangles.empty());
    drawer.SetDrawMode(ImageDrawModeStretch);
    // The repeated mode must not add a second request.
    drawer.SetDrawMode(ImageDrawModeStretch);
    ASSERT_EQ(1u, redraws.m_Rectangles.size());
    EXPECT_EQ(Core::C2DRectangle(0, 0, 12, 7), redraws.m_Rectangles[0]);
    EXPECT_EQ(ImageDrawModeStretch, drawer.GetDrawMode());
}

TEST(CImageGraphics, Stretch_RescalesIntoACacheOfTheDrawersSize)
{
    std::unique_ptr<ISharedImage> picture(NewRedBluePicture());
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetDrawMode(ImageDrawModeStretch);
    drawer.SetSize(Core::C2DSize(10, 4));

    std::unique_ptr<CDIBBitmap> target = Render(drawer);
    // The colours meet at x = 5 of 10. Columns 1 and 8 are well away from that seam, where scaling
    // may mix red and blue.
    EXPECT_TRUE(IsRed(PixelAt(*target, 1, 2)));
    EXPECT_TRUE(IsBlue(PixelAt(*target, 8, 2)));

    // Resized: the next draw scales into a cache of the new size.
    drawer.SetSize(Core::C2DSize(20, 4));
    const Core::C2DRectangle area(12, 1, 5, 2);
    const std::vector<SDrawn> drawn = Record(drawer, &area);
    // A partial update is a single copy from the cache. The cache is as large as the drawer, not
    // the area, so source and destination are both (12, 1).
    ASSERT_EQ(1u, drawn.size());
    const SDrawn& copy = drawn[0];
    EXPECT_EQ(SDrawn::Bitmap, copy.m_Kind);
    EXPECT_EQ(Core::C2DSize(20, 4), copy.m_pBitmap->GetSize());
    EXPECT_EQ(Core::C2DPoint(12, 1), copy.m_Source);
    EXPECT_EQ(Core::C2DPoint(12, 1), copy.m_Destination);
    EXPECT_EQ(Core::C2DSize(5, 2), copy.m_Size);
    EXPECT_EQ(-1, copy.m_Alpha);
    target = Render(drawer);
    EXPECT_TRUE(IsRed(PixelAt(*target, 2, 1)));
    EXPECT_TRUE(IsBlue(PixelAt(*target, 17, 1)));
    EXPECT_TRUE(IsRed(PixelAt(*target, 0, 0))); // edge pixels keep the picture's colour

    // Every point hits, inside and outside the picture.
    for (const Core::C2DPoint& point : {Core::C2DPoint(0, 0), Core::C2DPoint(19, 3), Core::C2DPoint(500, 500)})
        EXPECT_TRUE(drawer.HitTest(point));
}

TEST(CImageGraphics, Stretch_ANewPictureReplacesTheCachedOneWhole)
{
    std::unique_ptr<ISharedImage> red(NewImage(2, 2, 0xFFFF0000u));
    std::unique_ptr<ISharedImage> clear(NewImage(2, 2, 0x00000000u));
    CImageGraphics drawer;
    drawer.SetDrawMode(ImageDrawModeStretch);
    drawer.SetSize(Core::C2DSize(6, 6));
    drawer.SetImage(*red, nullptr);
    // This first draw fills the cache with red; without it there would be no old picture to
    // replace.
    EXPECT_TRUE(IsRed(PixelAt(*Render(drawer), 3, 3)));

    // Same size: the cache is redrawn, and the old picture does not show through the new, clear one.
    drawer.SetAlphaImage(*clear, nullptr, 255);
    const std::vector<SDrawn> drawn = Record(drawer);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(255, drawn[0].m_Alpha); // the alpha form for an alpha picture
    EXPECT_EQ(0u, PixelAt(*Render(drawer), 3, 3));
}

namespace {

// A pixel budget of a fixed size for one holder at a time.
struct SOneHolderBudget : IPixelBudget
{
    explicit SOneHolderBudget(unsigned long long max) : m_Max(max) {}
    // A request equal to the limit is granted, and a refused one leaves m_Held as it was.
    bool ReserveBuffer(const void*, unsigned long long pixels) override
    {
        if (pixels > m_Max)
            return false;
        // Assigned and not added, since a single holder is assumed; a new reservation replaces the
        // old figure.
        m_Held = pixels;
        return true;
    }
    void ReleaseBuffer(const void*) override { m_Held = 0; }
    unsigned long long m_Max;
    unsigned long long m_Held = 0;
};

} // namespace

TEST(CImageGraphics, Stretch_PastThePixelBudgetScalesStraightOntoTheSurfaceWithoutACache)
{
    std::unique_ptr<ISharedImage> picture(NewRedBluePicture());
    CImageGraphics drawer;
    drawer.SetImage(*picture, nullptr);
    drawer.SetDrawMode(ImageDrawModeStretch);
    drawer.SetSize(Core::C2DSize(10, 4));
    // One pixel short of the 10 × 4 = 40 the cache needs. The test keeps its own share of the
    // budget so that it can read and change it while the drawer uses it.
    const auto budget = std::make_shared<SOneHolderBudget>(39);
    drawer.SetPixelBudget(budget);
    EXPECT_FALSE(drawer.ReserveStretchCache());
    const std::vector<SDrawn> drawn = Record(drawer);
    ASSERT_EQ(1u, drawn.size());
    // Without a cache there is still one draw call, but not a bitmap copy. The rendered halves
    // below must look the same as with a cache.
    EXPECT_NE(SDrawn::Bitmap, drawn[0].m_Kind);
    std::unique_ptr<CDIBBitmap> target = Render(drawer);
    EXPECT_TRUE(IsRed(PixelAt(*target, 1, 2)));
    EXPECT_TRUE(IsBlue(PixelAt(*target, 8, 2)));
    EXPECT_EQ(0u, budget->m_Held);

    // Room for the cache: it is made, counted, and given back when the drawer goes.
    budget->m_Max = 40;
    // The earlier refusal is not remembered: once 40 pixels are allowed, the next attempt succeeds
    // and the following draw copies from the cache.
    EXPECT_TRUE(drawer.ReserveStretchCache());
    EXPECT_EQ(SDrawn::Bitmap, Record(drawer)[0].m_Kind);
    EXPECT_EQ(40u, budget->m_Held);
    // Detaching the budget must first return the 40 reserved pixels to it, or they would stay
    // counted with no drawer left to release them.
    drawer.SetPixelBudget(nullptr);
    EXPECT_EQ(0u, budget->m_Held);
}
