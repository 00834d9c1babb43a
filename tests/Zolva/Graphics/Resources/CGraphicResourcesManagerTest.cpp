/*
 * Checks CGraphicResourcesManager against PNG files written into a temporary folder: what it
 * decodes, what it shares and what it forgets. The requests made on the m_Cache object mostly go
 * through its cache, while the static functions load, compose or draw without it. Tests tell a
 * cached answer from a fresh one by comparing native image or bit pointers, by counting shares, or
 * by deleting the file before asking again. Clear(false) drops decoded pictures that nobody else
 * holds and Clear(true) also forgets failed reads, so the order of writing, clearing and
 * requesting files matters throughout.
 */
#include "Support/TemporaryFolder.h"
#include "Zolva/Graphics/Support/PngFixtures.h"
#include "Zolva/Graphics/Support/TestImages.h"

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Images/CDynamicImageCatalog.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Images/ImagePixels.h"
#include "Zolva/Graphics/Resources/CGraphicResourcesManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;
using GraphicsTest::CImagePixels;
using GraphicsTest::NewImage;

namespace {

// The caller owns the returned object and deletes it; the decoded picture behind it can live on in
// the cache or in another holder.
typedef std::unique_ptr<ISharedImage> Image;
typedef std::unique_ptr<ISharedBitmap> Mask;

// An opaque picture of one colour.
bool WriteRgb(const std::string& path, int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    // Three bytes per pixel without row padding, so a 6 x 4 picture gives 72 samples.
    std::vector<unsigned char> samples;
    for (int i = 0; i < width * height; ++i)
        samples.insert(samples.end(), {r, g, b});
    return GraphicsTest::WritePng(path, width, height, PNG_COLOR_TYPE_RGB, 8, samples);
}

// A picture with alpha from straight (not premultiplied) RGBA pixels, row by row.
bool WriteRgba(const std::string& path, int width, int height, const std::vector<unsigned char>& samples)
{
    return GraphicsTest::WritePng(path, width, height, PNG_COLOR_TYPE_RGBA, 8, samples);
}

class CGraphicResourcesManagerTest : public ::testing::Test
{
protected:
    // Returns a new string, so a pointer from c_str() on the result lasts only until the end of
    // the calling expression.
    std::string Path(const char* name) const { return m_Folder / name; }

    TemporaryFolder m_Folder;
    // Declared after the folder, so the cache is destroyed first, while the folder object still
    // exists.
    CGraphicResourcesManager m_Cache;
};

} // namespace

TEST_F(CGraphicResourcesManagerTest, GetImage_DecodesOnceAndSharesOneImage)
{
    const std::string path = Path("knob.png");
    ASSERT_TRUE(WriteRgb(path, 6, 4, 10, 20, 30));
    Core::C2DSize cached;
    EXPECT_FALSE(m_Cache.GetCachedImageSize(path.c_str(), cached)) << "nothing is decoded to answer";
    // Starts as the opposite of the expected answer, so the check below proves that the call wrote
    // the flag.
    bool hasAlpha = true;
    Image first(m_Cache.GetImage(path.c_str(), &hasAlpha));
    ASSERT_TRUE(first);
    EXPECT_FALSE(hasAlpha);
    std::remove(path.c_str()); // decoded once: the second request does not read the file
    hasAlpha = true;
    Image second(m_Cache.GetImage(path.c_str(), &hasAlpha));
    ASSERT_TRUE(second);
    EXPECT_FALSE(hasAlpha);
    EXPECT_EQ(first->GetNativeImage(), second->GetNativeImage());
    // The two handles here and the one the cache keeps make three.
    EXPECT_EQ(3, second->GetShareCount());
    EXPECT_EQ(Core::C2DSize(6, 4), second->GetSize());
    EXPECT_TRUE(m_Cache.GetCachedImageSize(path.c_str(), cached));
    EXPECT_EQ(Core::C2DSize(6, 4), cached);
    // Both handles must go before the partial clear, which keeps a picture that is still held
    // elsewhere.
    first.reset();
    second.reset();

    // Nobody holds it any more: a partial clear releases it, and the file is gone.
    m_Cache.Clear(false);
    EXPECT_EQ(nullptr, Image(m_Cache.GetImage(path.c_str())));
    EXPECT_EQ(nullptr, Image(m_Cache.GetImage("")));
    EXPECT_EQ(nullptr, Image(m_Cache.GetImage(nullptr, &hasAlpha)));
    EXPECT_FALSE(hasAlpha);
}

TEST_F(CGraphicResourcesManagerTest, MissingFile_ReadOnceKeptByPartialClear)
{
    const std::string path = Path("late.png");
    // The failed read is stored as an answer too, which is why writing the file afterwards changes
    // nothing until the full clear.
    EXPECT_EQ(nullptr, Image(m_Cache.GetImage(path.c_str())));
    ASSERT_TRUE(WriteRgb(path, 2, 2, 1, 2, 3));
    EXPECT_EQ(nullptr, Image(m_Cache.GetImage(path.c_str()))); // not read again
    Core::C2DSize cached;
    EXPECT_FALSE(m_Cache.GetCachedImageSize(path.c_str(), cached)) << "an unreadable file has no size";
    m_Cache.Clear(false);
    EXPECT_EQ(nullptr, Image(m_Cache.GetImage(path.c_str())));
    // Only the full clear forgets the failure, so the next request finds the file written above.
    m_Cache.Clear(true);
    EXPECT_NE(nullptr, Image(m_Cache.GetImage(path.c_str())));
}

TEST_F(CGraphicResourcesManagerTest, PartialClear_KeepsWhatCatalogsStillHold)
{
    const std::string picture = Path("held.png"), dropped = Path("dropped.png"), mask = Path("held_mask.png");
    ASSERT_TRUE(WriteRgb(picture, 3, 3, 50, 60, 70));
    ASSERT_TRUE(WriteRgb(dropped, 3, 3, 50, 60, 70));
    ASSERT_TRUE(WriteRgb(mask, 3, 3, 255, 255, 255));
    CDynamicImageCatalog catalog(1);
    {
        // These handles end with the block; from then on the catalog is the only holder of the
        // picture and the mask besides the cache.
        Image image(m_Cache.GetImage(picture.c_str()));
        Mask mouse(m_Cache.GetMaskBitmap(mask.c_str()));
        catalog.SetNormalImage(0, *image, mouse.get());
        // The temporary handle dies at once, leaving this picture with no holder but the cache.
        Image(m_Cache.GetImage(dropped.c_str()));
    }
    // With the files gone, a result that is not null can only come from the cache.
    for (const std::string& path : {picture, dropped, mask})
        std::remove(path.c_str());
    m_Cache.Clear(false);
    Image image(m_Cache.GetImage(picture.c_str()));
    ASSERT_TRUE(image);
    // The same native image shows that the cache entry itself survived, not a copy of it.
    EXPECT_EQ(catalog.GetElementImage(0)->GetNativeImage(), image->GetNativeImage());
    EXPECT_TRUE(Mask(m_Cache.GetMaskBitmap(mask.c_str())));
    EXPECT_EQ(nullptr, Image(m_Cache.GetImage(dropped.c_str())));
}

TEST_F(CGraphicResourcesManagerTest, ComposedImage_MaskBrightnessBecomesOpacity)
{
    // Pixels: opaque (10, 20, 30), opaque (200, 100, 50), translucent white of alpha 100, opaque (10, 20, 30).
    const std::string picture = Path("button.png"), mask = Path("button_mask.png");
    ASSERT_TRUE(WriteRgba(picture, 4, 1, {10, 20, 30, 255, 200, 100, 50, 255, 255, 255, 255, 100, 10, 20, 30, 255}));
    // Mask: white, grey 128, white, black.
    ASSERT_TRUE(GraphicsTest::WritePng(mask, 4, 1, PNG_COLOR_TYPE_RGB, 8,
                                       {255, 255, 255, 128, 128, 128, 255, 255, 255, 0, 0, 0}));
    bool hasAlpha = false;
    Image composed(m_Cache.GetComposedImage(picture.c_str(), mask.c_str(), &hasAlpha));
    ASSERT_TRUE(composed);
    EXPECT_TRUE(hasAlpha);
    CImagePixels pixels(*composed);
    EXPECT_EQ(0xFF0A141Eu, pixels.At(0, 0)); // white keeps the pixel
    // Pixels read back as premultiplied ARGB: 200 * 128 / 255 is 100 (0x64), 100 becomes 50 (0x32)
    // and 50 becomes 25 (0x19), under alpha 0x80.
    EXPECT_EQ(0x80643219u, pixels.At(1, 0)); // brightness 128: (100, 50, 25) at alpha 128
    EXPECT_EQ(100u, pixels.At(2, 0) >> 24);  // the picture's own alpha stays
    EXPECT_EQ(0u, pixels.At(3, 0));          // black gives nothing

    // Cached under the composed key; the plain picture stays what it was.
    Image again(m_Cache.GetComposedImage(picture.c_str(), mask.c_str(), &hasAlpha));
    EXPECT_EQ(composed->GetNativeImage(), again->GetNativeImage());
    EXPECT_TRUE(hasAlpha);
    Image plain(m_Cache.GetImage(picture.c_str()));
    EXPECT_NE(composed->GetNativeImage(), plain->GetNativeImage());
    // The mask is black in this column, so the unchanged pixel shows that composing did not write
    // into the cached picture.
    EXPECT_EQ(0xFF0A141Eu, CImagePixels(*plain).At(3, 0));
}

TEST_F(CGraphicResourcesManagerTest, ComposedImage_UnreadableMaskGivesThePlainPictureUncached)
{
    // The mask path is only named here; its file is not written until after the loop, so the
    // requests in the loop find no mask.
    const std::string opaque = Path("opaque.png"), translucent = Path("translucent.png"), mask = Path("mask.png");
    ASSERT_TRUE(WriteRgb(opaque, 2, 1, 10, 20, 30));
    ASSERT_TRUE(WriteRgba(translucent, 2, 1, {255, 0, 0, 255, 255, 0, 0, 40}));
    struct SCase
    {
        // Refers to the strings above, which outlive the loop, so no path is copied.
        const std::string& m_Picture;
        bool m_HasAlpha;
    };
    for (const SCase& c : {SCase{opaque, false}, SCase{translucent, true}})
    {
        // Set to the wrong answer first, so that a flag left unwritten would fail the check.
        bool hasAlpha = !c.m_HasAlpha;
        Image image(m_Cache.GetComposedImage(c.m_Picture.c_str(), mask.c_str(), &hasAlpha));
        ASSERT_TRUE(image);
        EXPECT_EQ(c.m_HasAlpha, hasAlpha);
        Image plain(m_Cache.GetImage(c.m_Picture.c_str()));
        // The fallback shares the cached plain picture instead of building another image with
        // equal pixels.
        EXPECT_EQ(plain->GetNativeImage(), image->GetNativeImage());
    }
    // Nothing was stored under the composed key: once the mask is readable (and no longer remembered as
    // unreadable), the same request composes.
    ASSERT_TRUE(WriteRgb(mask, 2, 1, 0, 0, 0));
    m_Cache.Clear(true);
    bool hasAlpha = false;
    Image composed(m_Cache.GetComposedImage(opaque.c_str(), mask.c_str(), &hasAlpha));
    // Neither file has an alpha channel; the flag is true because the mask brightness has become
    // the opacity of the result.
    EXPECT_TRUE(hasAlpha);
    EXPECT_EQ(0u, CImagePixels(*composed).At(0, 0));

    // Without a mask path: the plain picture; without a picture: null, remembered.
    Image plain(m_Cache.GetComposedImage(opaque.c_str(), "", &hasAlpha));
    // The flag was true after the composition above, so this also shows that the call resets it
    // for an opaque picture.
    EXPECT_FALSE(hasAlpha);
    EXPECT_EQ(Image(m_Cache.GetImage(opaque.c_str()))->GetNativeImage(), plain->GetNativeImage());
    EXPECT_EQ(nullptr, Image(m_Cache.GetComposedImage(Path("none.png").c_str(), mask.c_str())));
    EXPECT_EQ(nullptr, Image(m_Cache.GetComposedImage("", mask.c_str())));
}

TEST_F(CGraphicResourcesManagerTest, ComposeWithMask_SmallerMaskLeavesTheRestTransparent)
{
    Image picture(NewImage(4, 2, 0xFF0A141Eu));
    // Covers only the pixels (0, 0) and (1, 0) of the 4 x 2 picture. The result takes its size
    // from the picture, and what lies outside the mask counts as black.
    Image mask(NewImage(2, 1, 0xFFFFFFFFu));
    Image composed(CGraphicResourcesManager::ComposeWithMask(*picture, *mask));
    ASSERT_TRUE(composed);
    EXPECT_EQ(Core::C2DSize(4, 2), composed->GetSize());
    CImagePixels pixels(*composed);
    EXPECT_EQ(0xFF0A141Eu, pixels.At(1, 0));
    EXPECT_EQ(0u, pixels.At(2, 0));
    EXPECT_EQ(0u, pixels.At(0, 1));
    Image empty(NewImage(0, 0));
    // A picture without pixels gives null, not an empty image, so callers have to check the
    // result.
    EXPECT_EQ(nullptr, Image(CGraphicResourcesManager::ComposeWithMask(*empty, *mask)));
}

TEST_F(CGraphicResourcesManagerTest, AlphaMask_GreyFromAlphaOnlyForPicturesWithAlpha)
{
    const std::string opaque = Path("opaque.png"), translucent = Path("translucent.png");
    ASSERT_TRUE(WriteRgb(opaque, 2, 1, 10, 20, 30));
    // The colours differ in each pixel while the alphas are 255, 200 and 0, so the expected greys
    // can only come from the alpha.
    ASSERT_TRUE(WriteRgba(translucent, 3, 1, {255, 0, 0, 255, 0, 255, 0, 200, 0, 0, 255, 0}));
    EXPECT_EQ(nullptr, Mask(m_Cache.GetAlphaMask(opaque.c_str())));
    // Asking twice checks that the answer for a picture without alpha stays null on a repeated
    // request.
    EXPECT_EQ(nullptr, Mask(m_Cache.GetAlphaMask(opaque.c_str())));
    EXPECT_EQ(nullptr, Mask(m_Cache.GetAlphaMask("")));

    Mask mask(m_Cache.GetAlphaMask(translucent.c_str()));
    ASSERT_TRUE(mask);
    EXPECT_EQ(8, mask->GetBitsPerPixel());
    EXPECT_EQ(Core::C2DSize(3, 1), mask->GetSize());
    const int expected[] = {255, 200, 0};
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Core::CRGBColor(expected[x], expected[x], expected[x]), GetPixelColor(*mask, Core::C2DPoint(x, 0)));
    Mask again(m_Cache.GetAlphaMask(translucent.c_str()));
    EXPECT_EQ(mask->GetBits(), again->GetBits());
    // The cache, mask and again each hold one share.
    EXPECT_EQ(3, again->GetShareCount());

    // The catalog hit test reads it: transparent pixels do not hit.
    Image picture(m_Cache.GetImage(translucent.c_str()));
    CImageCatalog catalog(1);
    catalog.SetAlphaImage(0, *picture, mask.get(), 255);
    // Alpha 200 is partly transparent but still hits; the next pixel has alpha 0 and does not.
    EXPECT_TRUE(catalog.HitTest(0, Core::C2DPoint(1, 0)));
    EXPECT_FALSE(catalog.HitTest(0, Core::C2DPoint(2, 0)));
}

TEST_F(CGraphicResourcesManagerTest, MaskBitmap_GreyPictureOfTheMaskFile)
{
    const std::string path = Path("mouse.png");
    // White, black and a grey of 51. Since the three channels are equal in each pixel, the 8-bit
    // result must keep the values exactly.
    ASSERT_TRUE(GraphicsTest::WritePng(path, 3, 1, PNG_COLOR_TYPE_RGB, 8, {255, 255, 255, 0, 0, 0, 51, 51, 51}));
    Mask mask(m_Cache.GetMaskBitmap(path.c_str()));
    ASSERT_TRUE(mask);
    EXPECT_EQ(8, mask->GetBitsPerPixel());
    EXPECT_EQ(Core::CRGBColor(255, 255, 255), GetPixelColor(*mask, Core::C2DPoint(0, 0)));
    EXPECT_EQ(Core::CRGBColor(0, 0, 0), GetPixelColor(*mask, Core::C2DPoint(1, 0)));
    EXPECT_EQ(Core::CRGBColor(51, 51, 51), GetPixelColor(*mask, Core::C2DPoint(2, 0)));
    Mask again(m_Cache.GetMaskBitmap(path.c_str()));
    // Equal bit pointers mean that the second request shares the first mask and did not convert
    // the file again.
    EXPECT_EQ(mask->GetBits(), again->GetBits());
    EXPECT_EQ(nullptr, Mask(m_Cache.GetMaskBitmap(Path("none.png").c_str())));
    EXPECT_EQ(nullptr, Mask(m_Cache.GetMaskBitmap("")));
}

TEST_F(CGraphicResourcesManagerTest, UncachedVariants_ReadEveryTimeAndStoreNothing)
{
    const std::string picture = Path("p.png"), mask = Path("m.png");
    ASSERT_TRUE(WriteRgb(picture, 2, 2, 10, 20, 30));
    bool flag = true;
    Image first(CGraphicResourcesManager::LoadSharedImage(picture.c_str(), &flag));
    Image second(CGraphicResourcesManager::LoadSharedImage(picture.c_str()));
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(flag);
    // Both handles are alive here, so different pointers prove two separate decodings.
    EXPECT_NE(first->GetNativeImage(), second->GetNativeImage());
    // No cache holds a share, so deleting the handle frees the picture.
    EXPECT_EQ(1, first->GetShareCount());

    flag = true;
    // The mask file does not exist yet, so the plain picture comes back with its own alpha flag.
    Image plain(CGraphicResourcesManager::LoadComposedImage(picture.c_str(), mask.c_str(), &flag));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(flag);
    bool missing = false;
    flag = true;
    // The picture returned is the plain one here too, but this variant also reports through
    // missing that the mask could not be read. The failure is now remembered in the cache.
    Image fetched(m_Cache.ComposeImages(picture.c_str(), mask.c_str(), &missing, &flag));
    ASSERT_TRUE(fetched);
    EXPECT_TRUE(missing);
    EXPECT_FALSE(flag);

    ASSERT_TRUE(WriteRgb(mask, 2, 2, 255, 255, 255));
    Image loaded(CGraphicResourcesManager::LoadComposedImage(picture.c_str(), mask.c_str(), &flag));
    EXPECT_TRUE(flag);
    // A white mask keeps the pixel as it was, although the flag now reports alpha.
    EXPECT_EQ(0xFF0A141Eu, CImagePixels(*loaded).At(1, 1));
    // The request above left the mask remembered as unreadable; without a full clear the new file
    // would not be read.
    m_Cache.Clear(true);
    Image composed(m_Cache.ComposeImages(picture.c_str(), mask.c_str(), &missing, &flag));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(flag);
    // The inputs came through the cache; the result was not stored.
    std::remove(picture.c_str());
    // The file is gone, so this picture must have been cached while ComposeImages fetched its
    // inputs.
    EXPECT_TRUE(Image(m_Cache.GetImage(picture.c_str())));
    Image recomposed(m_Cache.ComposeImages(picture.c_str(), mask.c_str(), &missing, &flag));
    // Composed is still held, so its address cannot be reused and different pointers mean a second
    // composition.
    EXPECT_NE(composed->GetNativeImage(), recomposed->GetNativeImage());
    // The static variant goes back to the file, so it fails for the deleted picture even though
    // the cache still has it and the mask is readable.
    EXPECT_EQ(nullptr, Image(CGraphicResourcesManager::LoadComposedImage(picture.c_str(), mask.c_str(), &flag)));
}

TEST_F(CGraphicResourcesManagerTest, DrawImageIntoBitmap_AtThePointWithItsOpacity)
{
    Image picture(NewImage(2, 2, 0xFFFFFFFFu));
    CDIBBitmap target(Core::C2DSize(4, 4), 32);
    CGraphicResourcesManager::DrawImageIntoBitmap(*picture, target, Core::C2DPoint(2, 1));
    CDIBBitmap faint(Core::C2DSize(4, 4), 32);
    CGraphicResourcesManager::DrawImageIntoBitmap(*picture, faint, Core::C2DPoint(0, 0), 128);
    // Pixels are indexed as row * 4 + column, which holds because a row is four 32-bit pixels with
    // no padding.
    const uint32_t* bits = static_cast<const uint32_t*>(target.GetBits());
    // The picture covers columns 2 to 3 and rows 1 to 2. Column 1 lies just left of it and stays
    // zero, while the next two checks read its top left and bottom right corners.
    EXPECT_EQ(0u, bits[1 * 4 + 1]);
    EXPECT_EQ(0xFFFFFFFFu, bits[1 * 4 + 2]);
    EXPECT_EQ(0xFFFFFFFFu, bits[2 * 4 + 3]);
    // Opaque white drawn at opacity 128 leaves an alpha of about 128 in the top byte; the
    // tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(128, static_cast<const uint32_t*>(faint.GetBits())[0] >> 24, 1);
    CDIBBitmap empty(Core::C2DSize(0, 0), 32);
    CGraphicResourcesManager::DrawImageIntoBitmap(*picture, empty, Core::C2DPoint(0, 0)); // nothing, no crash
}
