/*
 * Checks CDIBBitmap from several sides: row layout and reported depth, clearing, pixel access,
 * drawing, images, clones and reallocation, then the helpers that classify contexts and load
 * picture files. Each test builds its own bitmaps, so the tests share no state. Several write by
 * one route, such as a surface or pixel access, and look at the result by another, which shows
 * that both reach the same memory. Pixel access, surfaces, images and clones arrive as raw
 * pointers that the tests own and put into unique_ptr, while Core Graphics images are released by
 * hand.
 */
#include "Support/TemporaryFolder.h"
#include "Zolva/Graphics/Support/PixelBuffer.h"
#include "Zolva/Graphics/Support/PngFixtures.h"

#include "Zolva/Graphics/Bitmaps/CDIB16BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Bitmaps/IRGBPixelAccess.h"
#include "Zolva/Graphics/Bitmaps/TDIBPixelAccess.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Surfaces/CreateDrawSurface.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Zolva;
using namespace Zolva::Graphics;

namespace {

// Asks Core Graphics for the row length instead of deriving it from width and depth, so the
// expected values are compared with the real context. The bitmap must have a native context.
size_t BytesPerRow(const IBitmap& bitmap)
{
    return CGBitmapContextGetBytesPerRow(bitmap.GetNativeContext());
}

} // namespace

TEST(Bitmap, Formats_RowSizesAndReportedDepth)
{
    struct SCase
    {
        int m_Width, m_Height, m_Requested, m_Reported;
        size_t m_BytesPerRow;
    };
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 8 bits take 8 bytes, and 3 pixels of
    // 16 bits need 6 and also take 8. A request for 1 bit gives an 8-bit bitmap, and one for 24
    // gives 32 bits, hence 5 × 4 = 20 bytes per row.
    const SCase cases[] = {
        {5, 3, 8, 8, 8}, {5, 3, 1, 8, 8}, {3, 2, 16, 16, 8}, {4, 2, 16, 16, 8}, {5, 3, 24, 32, 20}, {5, 3, 32, 32, 20}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Requested);
        CDIBBitmap bitmap(Core::C2DSize(c.m_Width, c.m_Height), c.m_Requested);
        ASSERT_NE(nullptr, bitmap.GetBits());
        EXPECT_EQ(c.m_Reported, bitmap.GetBitsPerPixel());
        EXPECT_EQ(c.m_BytesPerRow, BytesPerRow(bitmap));
        EXPECT_EQ(Core::C2DSize(c.m_Width, c.m_Height), bitmap.GetSize());
    }
}

TEST(Bitmap, Clear_ZeroesExactlyThePixelRows)
{
    // A 5 × 3 8-bit bitmap has 8-byte rows: Clear zeroes 24 bytes.
    CDIBBitmap bitmap(Core::C2DSize(5, 3), 8);
    unsigned char* bits = static_cast<unsigned char*>(bitmap.GetBits());
    // The non-zero pattern makes the check depend on Clear and not on how a new bitmap starts. The
    // 24 bytes are 3 rows of 8, so the 3 padding bytes of each row are covered too.
    std::memset(bits, 0xAB, 24);
    bitmap.Clear();
    for (int i = 0; i < 24; ++i)
        ASSERT_EQ(0, bits[i]) << i;
}

TEST(Bitmap, InvalidSizesAndFormats_GiveNoContext)
{
    // Zero and negative sides, then a side of 65537 in each direction. The last size has 65536 ×
    // 1025 = 67,174,400 pixels and tests a large total where neither side exceeds 65536.
    const Core::C2DSize sizes[] = {Core::C2DSize(0, 5),     Core::C2DSize(-3, 5),    Core::C2DSize(5, -1),
                                   Core::C2DSize(65537, 1), Core::C2DSize(1, 65537), Core::C2DSize(65536, 1025)};
    for (const Core::C2DSize& size : sizes)
    {
        CDIBBitmap bitmap(size, 32);
        EXPECT_EQ(nullptr, bitmap.GetNativeContext()) << size.GetWidth() << " x " << size.GetHeight();
        EXPECT_EQ(nullptr, bitmap.GetSurface());
        EXPECT_EQ(nullptr, bitmap.GetPixelAccess());
        // The requested depth is still reported when creation fails.
        EXPECT_EQ(32, bitmap.GetBitsPerPixel());
        // Clear must return quietly on a bitmap that has no pixels; a write here would go through
        // a null pointer.
        bitmap.Clear();
    }
    // 12 bits is not mapped to a neighbouring depth, as 1 and 24 are: the bitmap stays without a
    // context and reports 12 as given.
    CDIBBitmap unknown(Core::C2DSize(4, 4), 12);
    EXPECT_EQ(nullptr, unknown.GetNativeContext());
    EXPECT_EQ(12, unknown.GetBitsPerPixel());
}

TEST(Bitmap, PixelAccess_RoundTripsPerFormatAndChecksCoordinates)
{
    struct SCase
    {
        int m_BitsPerPixel;
        Core::CRGBColor m_Written, m_Read;
    };
    // An 8-bit pixel stores a grey: pure red weighs a quarter (255 / 4 gives 63) and pure green a
    // half (255 / 2 gives 127). A 16-bit pixel keeps 5 bits per channel and reads them back
    // unscaled, so 255, 128 and 8 become 31, 16 and 1. A 32-bit pixel returns the colour
    // unchanged.
    const SCase cases[] = {
        {8, Core::CRGBColor(255, 0, 0), Core::CRGBColor(63, 63, 63)},
        {8, Core::CRGBColor(0, 255, 0), Core::CRGBColor(127, 127, 127)},
        {16, Core::CRGBColor(255, 255, 255), Core::CRGBColor(31, 31, 31)},
        {16, Core::CRGBColor(255, 128, 8), Core::CRGBColor(31, 16, 1)},
        {32, Core::CRGBColor(10, 20, 30), Core::CRGBColor(10, 20, 30)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_BitsPerPixel);
        CDIBBitmap bitmap(Core::C2DSize(3, 2), c.m_BitsPerPixel);
        // The caller owns the access object. It is declared after the bitmap, so it is destroyed
        // before the pixels it works on.
        std::unique_ptr<IRGBPixelAccess> access(bitmap.GetPixelAccess());
        ASSERT_NE(nullptr, access);
        access->SetPixel(Core::C2DPoint(2, 1), c.m_Written);
        EXPECT_EQ(c.m_Read, access->GetPixel(Core::C2DPoint(2, 1)));
        // The left neighbour must still be black, so the write touched one pixel only on that
        // side.
        EXPECT_EQ(Core::CRGBColor(), access->GetPixel(Core::C2DPoint(1, 1)));
        // Outside: reads are black, writes change nothing.
        const std::vector<unsigned char> before(static_cast<const unsigned char*>(bitmap.GetBits()),
                                                static_cast<const unsigned char*>(bitmap.GetBits()) + 2 * BytesPerRow(bitmap));
        // Each of the first four points lies one step past an edge. At 8 and 16 bits (3, 0) would
        // hit row padding, and at 32 bits the first pixel of row 1, so a missing check would show
        // in the bytes. The last point would overflow an int if it were multiplied by the stride
        // before the range check.
        for (const Core::C2DPoint& p : {Core::C2DPoint(3, 0), Core::C2DPoint(-1, 0), Core::C2DPoint(0, 2),
                                        Core::C2DPoint(0, -1), Core::C2DPoint(2147483647, 2147483647)})
        {
            access->SetPixel(p, Core::CRGBColor(255, 255, 255));
            EXPECT_EQ(Core::CRGBColor(), access->GetPixel(p));
        }
        // Compares both whole rows, padding included, with the copy taken before the outside
        // writes.
        EXPECT_EQ(0, std::memcmp(before.data(), bitmap.GetBits(), before.size()));
    }
    // A 3 × 2 16-bit bitmap's pixel access strides 4 units.
    CDIBBitmap bitmap(Core::C2DSize(3, 2), 16);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.GetPixelAccess());
    // The cast succeeds only if a 16-bit bitmap hands out the accessor built on the 16-bit
    // iterator. Its stride counts 16-bit units: 3 pixels need 6 bytes, padded to 8, which is 4
    // units.
    auto* typed = dynamic_cast<TDIBPixelAccess<CDIB16BGRIterator>*>(access.get());
    ASSERT_NE(nullptr, typed);
    EXPECT_EQ(4, typed->GetStride());
}

TEST(Bitmap, Surface_DrawsIntoThePixelsOfEveryFormat)
{
    for (int bitsPerPixel : {8, 16, 24, 32})
    {
        SCOPED_TRACE(bitsPerPixel);
        CDIBBitmap bitmap(Core::C2DSize(6, 4), bitsPerPixel);
        std::unique_ptr<IDrawSurface> surface(bitmap.GetSurface());
        ASSERT_NE(nullptr, surface);
        ASSERT_EQ(static_cast<const IBitmap*>(nullptr) != surface->GetBitmap(), true);
        // The surface works on the bitmap's own memory, not on a copy, so drawing shows up in
        // pixel access at once.
        EXPECT_EQ(bitmap.GetBits(), surface->GetBitmap()->GetBits());
        surface->SetFillColor(Core::CRGBColor(255, 255, 255));
        // Covers x 1 and 2 in row 0. The pixel at (3, 0) lies just past the right end and must
        // stay black.
        surface->FillRectangle(Core::C2DRectangle(1, 0, 2, 1));
        std::unique_ptr<IRGBPixelAccess> access(bitmap.GetPixelAccess());
        // White reads as 31 per channel at 16 bits because the 5-bit values are not scaled up.
        const Core::CRGBColor white = bitsPerPixel == 16 ? Core::CRGBColor(31, 31, 31)
                                                         : Core::CRGBColor(255, 255, 255);
        // Row 0 of the buffer is the top row of the picture.
        EXPECT_EQ(white, access->GetPixel(Core::C2DPoint(1, 0)));
        EXPECT_EQ(white, access->GetPixel(Core::C2DPoint(2, 0)));
        EXPECT_EQ(Core::CRGBColor(), access->GetPixel(Core::C2DPoint(3, 0)));
        // Row 3 is the bottom row. It would be white if the surface drew with the vertical axis
        // the other way up.
        EXPECT_EQ(Core::CRGBColor(), access->GetPixel(Core::C2DPoint(1, 3)));
    }
}

TEST(Bitmap, CreateImage_OutlivesTheBitmap)
{
    // Declared outside the block so that the image is used after the bitmap's destructor has run.
    std::unique_ptr<ISharedImage> image;
    {
        CDIBBitmap bitmap(Core::C2DSize(2, 2), 32);
        std::unique_ptr<IRGBPixelAccess>(bitmap.GetPixelAccess())->SetPixel(Core::C2DPoint(0, 0), Core::CRGBColor(0, 255, 0));
        image.reset(bitmap.CreateImage());
        EXPECT_EQ(Core::C2DSize(2, 2), image->GetSize());
        EXPECT_EQ(32, image->GetBitsPerPixel());
    }
    GraphicsTest::CWindowPixels pixels(4, 4);
    std::unique_ptr<IDrawSurface> surface(CreateDrawSurface(pixels.CreateContext()));
    // Copies the 2 × 2 image from its origin to (1, 1), so the green pixel at image point (0, 0)
    // must arrive at (1, 1).
    surface->DrawImage(*image, Core::C2DPoint(0, 0), Core::C2DPoint(1, 1), Core::C2DSize(2, 2));
    EXPECT_EQ(0xFF00FF00u, pixels.At(1, 1));
    // The pixels and the context go with the image (AddressSanitizer reports a leak or a double free).
    image.reset();
}

TEST(Bitmap, Clone_SharesThePixelsAndKeepsThemAlive)
{
    // Held by a plain pointer so that the original can be deleted while its clone is still in use.
    auto* first = new CDIBBitmap(Core::C2DSize(2, 2), 32);
    std::unique_ptr<ISharedBitmap> clone(first->Clone());
    EXPECT_EQ(2, clone->GetShareCount());
    EXPECT_EQ(first->GetBits(), clone->GetBits());
    std::unique_ptr<IRGBPixelAccess>(first->GetPixelAccess())->SetPixel(Core::C2DPoint(1, 1), Core::CRGBColor(1, 2, 3));
    delete first;
    // Deleting the original drops the count from 2 to 1. The colour written through the original
    // must still be readable through the clone, so the last holder keeps the pixels.
    EXPECT_EQ(1, clone->GetShareCount());
    EXPECT_EQ(Core::CRGBColor(1, 2, 3), std::unique_ptr<IRGBPixelAccess>(clone->GetPixelAccess())->GetPixel(Core::C2DPoint(1, 1)));
}

TEST(Bitmap, ReallocateBitmap_NewSizeOrEmpty)
{
    CDIBBitmap bitmap(Core::C2DSize(3, 3), 16);
    ReallocateBitmap(bitmap, Core::C2DSize(5, 4));
    EXPECT_EQ(Core::C2DSize(5, 4), bitmap.GetSize());
    EXPECT_EQ(16, bitmap.GetBitsPerPixel());
    // Asking for the size the bitmap already has leaves it empty, with no context and a size of 0
    // × 0. A caller that wants to keep the pixels must compare the sizes first.
    ReallocateBitmap(bitmap, Core::C2DSize(5, 4));
    EXPECT_EQ(nullptr, bitmap.GetNativeContext());
    EXPECT_EQ(Core::C2DSize(0, 0), bitmap.GetSize());
}

TEST(Bitmap, ContextType_OnlyBitmapContextsHaveData)
{
    GraphicsTest::CWindowPixels pixels(4, 4);
    CGContextRef window = pixels.CreateContext();
    // A window context is not a bitmap context, so both helpers answer null instead of handing out
    // data; a null context gives the same answer.
    EXPECT_EQ(nullptr, GetBitmapContextData(window));
    EXPECT_EQ(nullptr, AsBitmapContext(window));
    CGContextRelease(window);
    EXPECT_EQ(nullptr, GetBitmapContextData(nullptr));
    CDIBBitmap bitmap(Core::C2DSize(1, 1), 8);
    // For a bitmap context the helper returns the very pointer it was given.
    EXPECT_EQ(bitmap.GetNativeContext(), AsBitmapContext(bitmap.GetNativeContext()));
}

TEST(Bitmap, LoadImageFile_ColourAlphaAndOtherFiles)
{
    TemporaryFolder folder;
    const std::string rgb = folder.Path() + "/rgb.png";
    const std::string rgba = folder.Path() + "/rgba.png";
    // Named like a picture but filled with plain text, so the loader has to reject it by its
    // contents.
    const std::string text = folder.Path() + "/text.jpg";
    ASSERT_TRUE(GraphicsTest::WritePng(rgb, 2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}));
    ASSERT_TRUE(GraphicsTest::WritePng(rgba, 1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128}));
    FILE* file = std::fopen(text.c_str(), "w");
    std::fputs("not a picture", file);
    std::fclose(file);

    // Starts as true so that the later false proves the loader wrote the flag.
    bool hasAlpha = true;
    CGImageRef image = LoadImageFile(rgb.c_str(), &hasAlpha);
    ASSERT_NE(nullptr, image);
    EXPECT_FALSE(hasAlpha);
    // The file holds 3 bytes per pixel, yet the loaded image has 32 bits per pixel.
    EXPECT_EQ(32, GetImageBitsPerPixel(image));
    EXPECT_EQ(Core::C2DSize(2, 1), GetImageSize(image));
    CGImageRelease(image);

    image = LoadImageFile(rgba.c_str(), &hasAlpha);
    ASSERT_NE(nullptr, image);
    EXPECT_TRUE(hasAlpha);
    CGImageRelease(image);

    // A file that is not a picture, an empty path, a null path and a missing file must all fail
    // alike. The cast gives the null the same type as its neighbours; a bare nullptr would stop
    // the list's element type from being deduced.
    for (const char* path : {text.c_str(), "", static_cast<const char*>(nullptr), "/no/such/file.png"})
    {
        // Set again on each pass, since the previous failure left it false.
        hasAlpha = true;
        EXPECT_EQ(nullptr, LoadImageFile(path, &hasAlpha));
        EXPECT_FALSE(hasAlpha);
    }
}
