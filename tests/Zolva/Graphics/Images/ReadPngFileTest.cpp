/*
 * Checks the reading of image files, from header checks to decoded pixels. The tests write small
 * PNG files into a temporary folder, read them back and compare pixels, the transparency flag and
 * the failure or warning texts. CheckImageFile judges a file without decoding it, ReadPngFile
 * gives a bitmap context, and ReadImageFile gives an image and chooses a reader by the extension.
 * A context that was read comes with a pixel buffer that the caller has to free as well, which one
 * helper does for these tests.
 */
#include "Support/TemporaryFolder.h"
#include "Zolva/Graphics/Support/PngFixtures.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Images/ImagePixels.h"
#include "Zolva/Graphics/Images/ReadPngFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>

using namespace Zolva;
using namespace Zolva::Graphics;

namespace {

// The first pixel word of a context read by ReadPngFile, then the context is released with its buffer.
uint32_t FirstPixelAndRelease(CGContextRef context, int index = 0)
{
    uint32_t pixel = 0;
    // The index counts pixels from the start of the buffer at 4 bytes each, so going past the
    // first row relies on rows that follow each other without padding. The copy avoids reading the
    // bytes through a pointer of another type.
    std::memcpy(&pixel, static_cast<const unsigned char*>(GetBitmapContextData(context)) + 4 * index, 4);
    // The buffer is not freed with the context, and its address is taken from the context, so it
    // has to go before the release.
    delete[] static_cast<unsigned char*>(GetBitmapContextData(context));
    CGContextRelease(context);
    return pixel;
}

} // namespace

TEST(ReadPngFile, DecodesEveryColourTypeToPremultipliedPixels)
{
    TemporaryFolder folder;
    struct SCase
    {
        const char* m_Name;
        int m_ColorType;
        int m_BitDepth;
        // The bytes of the row as the file stores them: a 16-bit sample takes two, high byte
        // first, and a 2-bit sample sits in the top bits of one.
        std::vector<unsigned char> m_Samples;
        std::vector<png_color> m_Palette;
        // Alpha by palette index: entry 1 of the palette case has 51.
        std::vector<unsigned char> m_Transparency;
        uint32_t m_Pixel;
        bool m_Transparent;
    };
    // Expected words are alpha, red, green, blue, with colours multiplied by alpha / 255. For
    // rgba, 200 * 128 / 255 is about 100 (0x64), 100 gives 50 (0x32) and 50 gives 25 (0x19). In
    // the palette case red 255 at alpha 51 becomes 51 (0x33). For grey2 the top two bits of 0xC0
    // are 3, the highest 2-bit value, which becomes 255.
    const SCase cases[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 128}, {}, {}, 0x80643219u, true},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, {200, 100, 50}, {}, {}, 0xFFC86432u, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, {1}, {{0, 0, 0}, {255, 0, 0}}, {255, 51}, 0x33330000u, true},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, {0xAB, 0xCD}, {}, {}, 0xFFABABABu, false},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2, {0xC0}, {}, {}, 0xFFFFFFFFu, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const std::string path = folder / (std::string(c.m_Name) + ".png");
        ASSERT_TRUE(GraphicsTest::WritePng(path, 1, 1, c.m_ColorType, c.m_BitDepth, c.m_Samples, c.m_Palette,
                                           c.m_Transparency));
        // Starts as the opposite of the expected answer, so the check fails if the reader leaves
        // the flag alone.
        bool transparent = !c.m_Transparent;
        CGContextRef context = ReadPngFile(path.c_str(), &transparent);
        ASSERT_NE(nullptr, context);
        EXPECT_EQ(32, GetBitmapContextBitsPerPixel(context));
        EXPECT_EQ(c.m_Transparent, transparent);
        // The helper releases the context, so this has to be its last use.
        EXPECT_EQ(c.m_Pixel, FirstPixelAndRelease(context));
    }
}

TEST(ReadPngFile, MissingTruncatedAndOversizedFilesGiveNull)
{
    TemporaryFolder folder;
    const std::string good = folder / "good.png";
    std::vector<unsigned char> samples(16 * 16 * 3, 77);
    ASSERT_TRUE(GraphicsTest::WritePng(good, 16, 16, PNG_COLOR_TYPE_RGB, 8, samples));
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string truncated = folder / "truncated.png";
    // The temporary stream closes at the end of the statement, so the half file is fully written
    // before it is read.
    std::ofstream(truncated, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    // A header claiming 70,000 × 1 pixels.
    const std::string wide = folder / "wide.png";
    ASSERT_TRUE(GraphicsTest::WritePng(wide, 70000, 1, PNG_COLOR_TYPE_GRAY, 8, std::vector<unsigned char>(70000, 0)));
    const std::string text = folder / "text.png";
    std::ofstream(text) << "not a picture";

    for (const std::string& path : {folder / "missing.png", truncated, wide, text})
    {
        // Starts true to show that a failed read also sets the flag, to false.
        bool transparent = true;
        EXPECT_EQ(nullptr, ReadPngFile(path.c_str(), &transparent)) << path;
        EXPECT_FALSE(transparent);
    }
    EXPECT_EQ(nullptr, ReadPngFile(nullptr, nullptr));
}

TEST(ReadPngFile, PicturesOfMoreThan16MPixelsAndFilesThatAreNotRegularAreRefusedBeforeDecoding)
{
    TemporaryFolder folder;
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
    // file type has to be found out without such a wait.
    ASSERT_EQ(0, mkfifo((folder / "fifo.png").c_str(), 0600));
    // The limit itself is allowed: 4096 x 4096 is exactly 16777216 pixels, and one more column is
    // too many. The strip breaks both limits, and the message names the pixel count, so that one
    // is tested first.
    const struct
    {
        const char* name;
        int width, height;
        const char* refusal;
    } cases[] = {
        {"square.png", 4096, 4096, ""},
        {"wider.png", 4097, 4096, "a picture of 4097 x 4096 pixels, more than 16777216"},
        {"huge.png", 8000, 8000, "a picture of 8000 x 8000 pixels, more than 16777216"},
        {"strip.png", 65536, 257, "a picture of 65536 x 257 pixels, more than 16777216"},
        // Bitmaps end at 32,767 pixels a side; a longer side is refused from the header too.
        {"line.png", 32767, 1, ""},
        {"longer line.png", 32768, 1, "a picture of 32768 x 1 pixels, wider or higher than 32767"},
        {"column.png", 1, 65536, "a picture of 1 x 65536 pixels, wider or higher than 32767"},
        {"fifo.png", 0, 0, "not a regular file"},
        {"missing.png", 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder / c.name;
        // A width of 0 marks the rows without a picture: the FIFO already exists and the missing
        // file has to stay missing.
        if (c.width > 0)
        {
            ASSERT_TRUE(GraphicsTest::WriteBlankPng(path, c.width, c.height));
            struct stat status;
            ASSERT_EQ(0, stat(path.c_str(), &status));
            EXPECT_LT(status.st_size, 64 * 1024); // small files, many pixels
        }
        const auto start = std::chrono::steady_clock::now();
        // Starts at 1, so the 0 expected for the FIFO and the missing file has to be written by
        // the call.
        unsigned long long pixels = 1;
        EXPECT_EQ(c.refusal, std::string(CheckImageFile(path.c_str(), &pixels).GetString()));
        // The count is reported for refused pictures too, for example 64,000,000 for 8000 x 8000.
        EXPECT_EQ(static_cast<unsigned long long>(c.width) * c.height, pixels);
        if (*c.refusal)
        {
            Zolva::Core::CCharString failure;
            bool transparent = true;
            EXPECT_EQ(nullptr, ReadPngFile(path.c_str(), &transparent, &failure));
            EXPECT_EQ(c.refusal, std::string(failure.GetString()));
            EXPECT_FALSE(transparent);
            EXPECT_EQ(nullptr, ReadImageFile(path.c_str(), nullptr));
            // The time covers the check and both reads. Decoding the 8000 x 8000 picture would
            // need 256,000,000 bytes at 4 bytes per pixel, so a refusal has to come from the
            // header.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        }
    }
    EXPECT_STREQ("", CheckImageFile(nullptr).GetString());
    // A line as long as the decoder takes decodes (black, opaque).
    Zolva::Core::CCharString failure;
    CGContextRef line = ReadPngFile((folder / "line.png").c_str(), nullptr, &failure);
    ASSERT_NE(nullptr, line) << failure.GetString();
    // Index 32766 is the last pixel of the line, so the row was decoded to its end.
    EXPECT_EQ(0xFF000000u, FirstPixelAndRelease(line, 32766));
}

TEST(ReadPngFile, InterlacedPicturesDecodeEveryPixel)
{
    TemporaryFolder folder;
    // Sizes where some of the seven passes are empty (1 x 1, one column) and where none is.
    for (const int side : {1, 2, 5, 9})
    {
        SCOPED_TRACE(side);
        std::vector<unsigned char> samples;
        // Steps of 7 wrap at 256 without repeating within the 81 pixels of the largest picture, so
        // a pixel put in the wrong place shows up.
        for (int i = 0; i < side * side; ++i)
            samples.push_back(static_cast<unsigned char>(i * 7));
        const std::string path = folder / ("interlaced" + std::to_string(side) + ".png");
        ASSERT_TRUE(GraphicsTest::WritePng(path, side, side, PNG_COLOR_TYPE_GRAY, 8, samples, {}, {},
                                           PNG_INTERLACE_ADAM7));
        Zolva::Core::CCharString failure;
        Zolva::Core::CCharString warning;
        CGContextRef context = ReadPngFile(path.c_str(), nullptr, &failure, &warning);
        ASSERT_NE(nullptr, context) << failure.GetString();
        EXPECT_STREQ("", warning.GetString());
        const unsigned char* pixels = static_cast<const unsigned char*>(GetBitmapContextData(context));
        // The first byte of each little-endian word is blue, which equals the sample in an opaque
        // grey picture.
        for (int i = 0; i < side * side; ++i)
            ASSERT_EQ(samples[i], pixels[4 * i]) << "pixel " << i;
        // Called for the release alone; the pixel it returns is not used.
        FirstPixelAndRelease(context);
    }
}

// A picture whose image data runs on is read up to its last row; one whose data stalls before it is refused once
// it has handed over more than its rows could take stored. Neither is read whole.
TEST(ReadPngFile, ReadingStopsAtThePicturesEndOrAfterABoundedNumberOfBytes)
{
    TemporaryFolder folder;
    const std::string plain = folder / "plain.png";
    ASSERT_TRUE(GraphicsTest::WriteRunawayPng(plain, 100, 100, 200, 0));
    const std::string runaway = folder / "runaway.png";
    // The extra data is 4 GiB, which needs the ULL as it does not fit in an int. The size check
    // below shows that it is stored compressed, in less than 8 MiB.
    ASSERT_TRUE(GraphicsTest::WriteRunawayPng(runaway, 100, 100, 200, 4ULL << 30));
    const std::string stalled = folder / "stalled.png";
    ASSERT_TRUE(GraphicsTest::WriteStalledPng(stalled, 100, 100, 200, 400000)); // 2 MB before the rows
    const std::string nearlyStalled = folder / "nearly stalled.png";
    // A quarter of the stalled count, so about 500,000 bytes come before the rows. That is under
    // the bound of 1059938 named in the failure text, while the 2 MB of the stalled file are over
    // it.
    ASSERT_TRUE(GraphicsTest::WriteStalledPng(nearlyStalled, 100, 100, 200, 100000));
    struct stat status;
    ASSERT_EQ(0, stat(runaway.c_str(), &status));
    EXPECT_LT(status.st_size, 8 << 20);
    const struct
    {
        std::string path;
        bool decoded;
        const char* text; // in the warning of a decoded picture, else in the failure
    } cases[] = {
        {plain, true, ""},
        {runaway, true, "its data runs on past the end of the picture; reading stopped there"},
        {nearlyStalled, true, ""},
        {stalled, false, "its image data runs past 1059938 bytes without completing the picture"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        Zolva::Core::CCharString failure;
        Zolva::Core::CCharString warning;
        CGContextRef context = ReadPngFile(c.path.c_str(), nullptr, &failure, &warning);
        if (!c.decoded)
        {
            EXPECT_EQ(nullptr, context);
            EXPECT_NE(nullptr, std::strstr(failure.GetString(), c.text)) << failure.GetString();
            continue;
        }
        ASSERT_NE(nullptr, context) << failure.GetString();
        // This check carries the rows without a text, since strstr finds an empty string in any
        // warning.
        EXPECT_EQ(*c.text == 0, warning.IsEmpty()) << warning.GetString();
        EXPECT_NE(nullptr, std::strstr(warning.GetString(), c.text)) << warning.GetString();
        // The last pixel of the 100 x 100 picture: grey 200 is 0xC8, so the rows are complete even
        // where reading stopped early.
        EXPECT_EQ(0xFFC8C8C8u, FirstPixelAndRelease(context, 100 * 100 - 1));
    }
}

TEST(ReadImageFile, ChoosesTheReaderByExtension)
{
    TemporaryFolder folder;
    // The same grey PNG under several names: the PNG reader takes any grey file, the ImageIO loader reads it too.
    const std::vector<unsigned char> samples = {10, 255, 20, 128, 30, 255, 40, 0};
    // The case of the extension must not matter, and the bitmap layout checked below shows which
    // reader was used.
    for (const char* name : {"a.png", "b.PNG", "c.Png"})
    {
        ASSERT_TRUE(GraphicsTest::WritePng(folder / name, 2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, samples));
        bool alpha = false;
        CGImageRef image = ReadImageFile((folder / name).c_str(), &alpha);
        ASSERT_NE(nullptr, image) << name;
        EXPECT_TRUE(alpha);
        EXPECT_EQ(32, GetImageBitsPerPixel(image));
        // The PNG reader makes premultiplied little-endian pixels.
        EXPECT_EQ(static_cast<CGBitmapInfo>(kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst),
                  CGImageGetBitmapInfo(image));
        // The image belongs to the caller, who releases it.
        CGImageRelease(image);
    }
    // Other extensions (and none) go to the ImageIO loader, which decodes by content.
    for (const char* name : {"d.jpg", "e", "f.png.bak"})
    {
        ASSERT_TRUE(GraphicsTest::WritePng(folder / name, 2, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8,
                                           std::vector<unsigned char>(16, 200)));
        bool alpha = false;
        CGImageRef image = ReadImageFile((folder / name).c_str(), &alpha);
        ASSERT_NE(nullptr, image) << name;
        EXPECT_TRUE(alpha);
        // Alpha last and not premultiplied, unlike the layout of the PNG reader, which proves that
        // the other loader made this image.
        EXPECT_EQ(static_cast<CGBitmapInfo>(kCGImageAlphaLast), CGImageGetBitmapInfo(image));
        CGImageRelease(image);
    }
    // An empty or null path gives null, and the alpha pointer may be null too.
    EXPECT_EQ(nullptr, ReadImageFile("", nullptr));
    EXPECT_EQ(nullptr, ReadImageFile(nullptr, nullptr));
}
