/*
 * Checks the pixel iterators on plain variables and byte arrays, without a bitmap or a context.
 * The first test works through the blending arithmetic of the four formats, and the second reads
 * and writes 24-bit rows through TDIBPixelAccess.
 */
#include "Zolva/Graphics/Bitmaps/CDIB16BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB24BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB32BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB8MonoIterator.h"
#include "Zolva/Graphics/Bitmaps/TDIBPixelAccess.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva;
using namespace Zolva::Graphics;

// Blending: each channel becomes d + floor(a (s − d) / 256); a 32-bit alpha a + floor((255 − a) dA / 256).
TEST(PixelIterators, BlendingRuleOfEveryFormat)
{
    {
        // The three blends run on the same value, so each starts from the result of the one
        // before.
        uint8_t grey = 200;
        CDIB8MonoIterator::Blend(&grey, 0, 128); // 200 + floor(128 × −200 / 256) = 100
        EXPECT_EQ(100, grey);
        CDIB8MonoIterator::Blend(&grey, 255, 255); // 100 + floor(255 × 155 / 256) = 254
        EXPECT_EQ(254, grey);
        // The weakest alpha shows that the division rounds down: rounding towards zero would leave
        // 254 unchanged.
        CDIB8MonoIterator::Blend(&grey, 0, 1); // 254 + floor(−254 / 256) = 253
        EXPECT_EQ(253, grey);
    }
    {
        // Red goes 31 + floor(128 × −31 / 256) = 31 − 16 = 15, green 0 + 15 = 15, and blue 10 +
        // floor(128 × 21 / 256) = 20.
        uint16_t word = 0x8000 | (31 << 10) | (0 << 5) | 10; // bit 15 is kept
        CDIB16BGRIterator::Blend(&word, CDIB16BGRIterator::GetPenValue(Core::CRGBColor(0, 255, 255)), 128);
        EXPECT_EQ(0x8000 | (15 << 10) | (15 << 5) | 20, word);
    }
    {
        uint8_t pixel[3] = {10, 20, 30}; // blue, green, red
        // With alpha 64 a quarter of each difference is added: blue 10 + 60 = 70, red 30 + 25 =
        // 55. Green is equal on both sides and stays 20.
        CDIB24BGRIterator::Blend(pixel, CDIB24BGRIterator::GetPenValue(Core::CRGBColor(130, 20, 250)), 64);
        EXPECT_EQ(10 + (64 * 240) / 256, pixel[0]);
        EXPECT_EQ(20, pixel[1]);
        EXPECT_EQ(30 + (64 * 100) / 256, pixel[2]);
    }
    {
        // Alpha 128 over 128 gives 128 + floor(127 × 128 / 256) = 191, while the colour channels
        // use the ordinary rule.
        uint32_t pixel = 0x80000000u;
        CDIB32BGRIterator::Blend(&pixel, CDIB32BGRIterator::GetPenValue(Core::CRGBColor(255, 0, 100)), 128);
        EXPECT_EQ(((128u + (127u * 128u) / 256u) << 24) | (127u << 16) | (0u << 8) | 50u, pixel);
    }
}

TEST(PixelIterators, PixelAccessOf24BitRowsWithPaddingAndOrigin)
{
    // 3 pixels of 3 bytes: rows padded from 9 to 12 bytes.
    EXPECT_EQ(12, CDIB24BGRIterator::GetStride(3));
    std::vector<uint8_t> bits(24, 0);
    TDIBPixelAccess<CDIB24BGRIterator> access(bits.data(), 3, 2, 12);
    access.SetPixel(Core::C2DPoint(2, 1), Core::CRGBColor(1, 2, 3));
    // Pixel (2, 1) starts at byte 1 × 12 + 2 × 3 = 18 and is stored blue, green, red.
    EXPECT_EQ(3, bits[12 + 6]);
    EXPECT_EQ(2, bits[12 + 7]);
    EXPECT_EQ(1, bits[12 + 8]);
    EXPECT_EQ(Core::CRGBColor(1, 2, 3), access.GetPixel(Core::C2DPoint(2, 1)));
    // An origin offset moves every point.
    TDIBPixelAccess<CDIB24BGRIterator> shifted(bits.data(), 3, 2, 12, Core::C2DPoint(1, 1));
    // The origin is added to the point: (1, 0) reads pixel (2, 1), and (2, 0) becomes (3, 1), past
    // the last column, which reads black.
    EXPECT_EQ(Core::CRGBColor(1, 2, 3), shifted.GetPixel(Core::C2DPoint(1, 0)));
    EXPECT_EQ(Core::CRGBColor(), shifted.GetPixel(Core::C2DPoint(2, 0)));
}
