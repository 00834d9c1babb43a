/*
 * Checks how images are shared, kept in catalogs, hit, drawn and read pixel by pixel. Clones share
 * one native image under a common count, and a filled catalog slot holds one such share, so the
 * tests follow ownership through the share count and the native retain count. Drawing goes to a
 * surface that records the calls, which lets source, size and alpha be compared as numbers. Slot
 * indices outside a catalog have to change nothing and draw nothing.
 */
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Bitmaps/IRGBPixelAccess.h"
#include "Zolva/Graphics/Images/CDynamicImageCatalog.h"
#include "Zolva/Graphics/Images/CSharedImage.h"
#include "Zolva/Graphics/Images/ImagePixels.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;

namespace {

struct SDrawn
{
    // Borrowed, not retained: it serves for comparison as long as the drawn image is alive.
    CGImageRef m_Image;
    Core::C2DPoint m_Source;
    Core::C2DSize m_Size;
    int m_Alpha; // -1: opaque form
};

// Records the image operations instead of drawing.
class CImageRecordingSurface : public CDrawSurface
{
public:
    // A null context is enough, because both DrawImage overrides below record their arguments and
    // touch no context.
    CImageRecordingSurface() : CDrawSurface(nullptr) {}
    void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint&,
                   const Core::C2DSize& size) override
    {
        // The destination is left out, so tests with this surface say nothing about where an image
        // lands.
        m_Drawn.push_back({image.GetNativeImage(), source, size, -1});
    }
    void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint&, const Core::C2DSize& size,
                   uint8_t alpha) override
    {
        m_Drawn.push_back({image.GetNativeImage(), source, size, alpha});
    }
    std::vector<SDrawn> m_Drawn;
};

// An image of a flat bitmap of the size (the bitmap goes; the image keeps its pixels).
ISharedImage* NewImage(int width, int height)
{
    CDIBBitmap bitmap(Core::C2DSize(width, height), 32);
    return bitmap.CreateImage();
}

} // namespace

TEST(CSharedImage, ClonesShareOneImageReleasedOnce)
{
    CDIBBitmap bitmap(Core::C2DSize(2, 2), 32);
    CGImageRef native = CreateImageFromBitmapContext(bitmap.GetNativeContext(), false, nullptr, nullptr);
    CGImageRetain(native); // one reference for the test, to watch the count
    // Takes over the reference from creation without adding one, so the native count stays at two:
    // the shared image's and the test's.
    auto* image = new CSharedImage(native);
    std::unique_ptr<ISharedImage> first(image->Clone());
    // A clone of a clone, made through a const pointer, has to join the same count as the
    // original.
    std::unique_ptr<ISharedImage> second(static_cast<const ISharedImage*>(first.get())->Clone());
    EXPECT_EQ(3, image->GetShareCount());
    EXPECT_EQ(native, second->GetNativeImage());
    delete image;
    first.reset();
    // One share is left, and it still holds the single native reference that the shares have in
    // common.
    EXPECT_EQ(2, CFGetRetainCount(native));
    second.reset();
    EXPECT_EQ(1, CFGetRetainCount(native));
    CGImageRelease(native);

    CSharedImage empty(static_cast<CGImageRef>(nullptr));
    EXPECT_EQ(Core::C2DSize(0, 0), empty.GetSize());
    EXPECT_EQ(0, empty.GetBitsPerPixel());
}

TEST(CImageCatalog, IndicesOutsideTheCatalogChangeNothing)
{
    std::unique_ptr<ISharedImage> image(NewImage(3, 2));
    CDynamicImageCatalog catalog(2);
    for (int index : {2, -1})
    {
        catalog.SetNormalImage(index, *image, nullptr);
        catalog.SetAlphaImage(index, *image, nullptr, 255);
    }
    EXPECT_EQ(nullptr, catalog.GetElementImage(0));
    EXPECT_EQ(nullptr, catalog.GetElementImage(1));
    // Still 1: the refused calls kept no clone.
    EXPECT_EQ(1, image->GetShareCount());
    EXPECT_TRUE(catalog.IsTransparent(0));
    EXPECT_TRUE(catalog.IsTransparent(5));
    EXPECT_EQ(Core::C2DSize(0, 0), catalog.GetImageSize(-3));

    catalog.SetNormalImage(1, *image, nullptr);
    EXPECT_EQ(2, image->GetShareCount());
    EXPECT_FALSE(catalog.IsTransparent(1));
    EXPECT_EQ(Core::C2DSize(3, 2), catalog.GetImageSize(1));
    // The same image now fills both slots, once as alpha and once as normal; IsSameImage compares
    // the image and not the mode.
    catalog.SetAlphaImage(0, *image, nullptr, 255);
    EXPECT_TRUE(catalog.IsTransparent(0));
    EXPECT_TRUE(catalog.IsSameImage(0, 1));
    EXPECT_FALSE(catalog.IsSameImage(0, 2));
    // Shrinking drops slot 1 with its share, so the count goes from 3 (the test's and two slots')
    // to 2.
    catalog.SetCount(1);
    EXPECT_EQ(1, catalog.GetCount());
    EXPECT_EQ(2, image->GetShareCount());
    catalog.SetCount(3);
    EXPECT_EQ(nullptr, catalog.GetElementImage(2));
}

TEST(CImageCatalog, HitTest_MaskThresholdAndImageBounds)
{
    std::unique_ptr<ISharedImage> image(NewImage(4, 3));
    CDIBBitmap mask(Core::C2DSize(2, 1), 32);
    {
        // The inner block ends the pixel access before the mask is handed to the catalog.
        std::unique_ptr<IRGBPixelAccess> access(mask.GetPixelAccess());
        access->SetPixel(Core::C2DPoint(0, 0), Core::CRGBColor(50, 50, 50));
        access->SetPixel(Core::C2DPoint(1, 0), Core::CRGBColor(51, 51, 51));
    }
    CImageCatalog catalog(2);
    catalog.SetNormalImage(0, *image, &mask);
    catalog.SetNormalImage(1, *image, nullptr);
    const Core::C2DPoint origin(10, 10);
    // A mask pixel hits once its brightness reaches the threshold: 50 / 255 is about 0.196 and
    // misses 0.2, while 51 / 255 is 0.2 and hits.
    EXPECT_FALSE(catalog.HitTest(0, Core::C2DPoint(10, 10), 0.2f, origin));
    EXPECT_TRUE(catalog.HitTest(0, Core::C2DPoint(11, 10), 0.2f, origin));
    // Column 2 is inside the 4-wide image but past the 2-wide mask, which counts as a miss.
    EXPECT_FALSE(catalog.HitTest(0, Core::C2DPoint(12, 10), 0.2f, origin));
    // Without a mask the image bounds decide, relative to the origin: (13, 12) is pixel (3, 2),
    // the last one of a 4 x 3 image.
    EXPECT_TRUE(catalog.HitTest(1, Core::C2DPoint(13, 12), 0.2f, origin));
    EXPECT_FALSE(catalog.HitTest(1, Core::C2DPoint(14, 12), 0.2f, origin));
    EXPECT_FALSE(catalog.HitTest(1, Core::C2DPoint(13, 13), 0.2f, origin));
    EXPECT_FALSE(catalog.HitTest(1, Core::C2DPoint(9, 10), 0.2f, origin));
    EXPECT_FALSE(catalog.HitTest(2, Core::C2DPoint(11, 10), 0.2f, origin));
}

TEST(CImageCatalog, Drawing_ElementsPartsAndCrossFades)
{
    std::vector<std::unique_ptr<ISharedImage>> images;
    CImageCatalog catalog(3);
    for (int i = 0; i < 3; ++i)
    {
        images.emplace_back(NewImage(4 + i, 4));
        catalog.SetAlphaImage(i, *images[i], nullptr, 200);
    }
    CImageRecordingSurface surface;
    catalog.DrawElement(0, surface, Core::C2DPoint(1, 1));
    // The part is given as x, y, width and height and is clipped to the 5 x 4 element. From column
    // 3 two columns remain, and of rows -2 to 0 only row 0 does, which gives source (3, 0) and
    // size 2 x 1.
    catalog.DrawElementPart(1, surface, Core::C2DRectangle(3, -2, 10, 3), Core::C2DPoint(0, 0));
    ASSERT_EQ(2u, surface.m_Drawn.size());
    EXPECT_EQ(200, surface.m_Drawn[0].m_Alpha);
    EXPECT_EQ(Core::C2DSize(4, 4), surface.m_Drawn[0].m_Size);
    EXPECT_EQ(Core::C2DPoint(3, 0), surface.m_Drawn[1].m_Source);
    EXPECT_EQ(Core::C2DSize(2, 1), surface.m_Drawn[1].m_Size);

    surface.m_Drawn.clear();
    // The fraction is the weight of the next element: element 1 gets 0.75 * 255 = 191.25, rounded
    // to 191, and element 2 gets 63.75, rounded to 64. The alpha of 200 set on the slots plays no
    // part here.
    catalog.DrawBlended(1.25f, surface, Core::C2DPoint(0, 0));
    ASSERT_EQ(2u, surface.m_Drawn.size());
    EXPECT_EQ(images[1]->GetNativeImage(), surface.m_Drawn[0].m_Image);
    EXPECT_EQ(191, surface.m_Drawn[0].m_Alpha);
    EXPECT_EQ(images[2]->GetNativeImage(), surface.m_Drawn[1].m_Image);
    EXPECT_EQ(64, surface.m_Drawn[1].m_Alpha);

    surface.m_Drawn.clear();
    // A whole position draws its element alone at full alpha, so the last element needs no
    // successor.
    catalog.DrawBlended(2.0f, surface, Core::C2DPoint(0, 0));
    ASSERT_EQ(1u, surface.m_Drawn.size());
    EXPECT_EQ(255, surface.m_Drawn[0].m_Alpha);
    surface.m_Drawn.clear();
    // Positions past either end draw nothing; -0.5 does not fade element 0 in.
    catalog.DrawBlended(3.0f, surface, Core::C2DPoint(0, 0));
    catalog.DrawBlended(-0.5f, surface, Core::C2DPoint(0, 0));
    EXPECT_TRUE(surface.m_Drawn.empty());
}

TEST(ImagePixels, AlphaAndColourOfPixels)
{
    CDIBBitmap wide(Core::C2DSize(2, 2), 32);
    // Word 3 is pixel (1, 1), as each row has two words. The top byte is alpha, followed by red,
    // green and blue. The colour comes back as stored, not divided by the alpha.
    static_cast<uint32_t*>(wide.GetBits())[3] = 0x66112233u;
    EXPECT_FLOAT_EQ(0x66 / 255.0f, GetPixelAlpha(wide, Core::C2DPoint(1, 1)));
    EXPECT_EQ(Core::CRGBColor(0x11, 0x22, 0x33), GetPixelColor(wide, Core::C2DPoint(1, 1)));
    // Outside the bitmap the alpha is 1 and the colour is the default one; a bitmap with 8 bits
    // per pixel or with no pixels gives alpha 1 as well.
    EXPECT_EQ(1.0f, GetPixelAlpha(wide, Core::C2DPoint(2, 1)));
    EXPECT_EQ(Core::CRGBColor(), GetPixelColor(wide, Core::C2DPoint(-1, 0)));
    CDIBBitmap grey(Core::C2DSize(2, 2), 8);
    EXPECT_EQ(1.0f, GetPixelAlpha(grey, Core::C2DPoint(0, 0)));
    CDIBBitmap empty(Core::C2DSize(0, 0), 32);
    EXPECT_EQ(1.0f, GetPixelAlpha(empty, Core::C2DPoint(0, 0)));
}
