/*
 * Checks bitmap drawing, font lookup and line measuring against known values. Context tests draw
 * into a pixel vector owned by the test and read it directly or query the graphics state. Font and
 * line tests build the Core Foundation objects they need, compare names, traits and sizes, and
 * release what they created.
 */
#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>
#include <CoreText/CoreText.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The context draws straight into the vector, which must outlive it and must not be resized
// meanwhile. Pixels start as transparent zeros. With this format each pixel reads as alpha, red,
// green, blue from the highest byte down, so opaque red is 0xFFFF0000. The colour space can be
// released here because the context keeps what it needs.
CGContextRef CreateContext(std::vector<uint32_t>& pixels, int width, int height)
{
    pixels.assign(static_cast<size_t>(width) * height, 0);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = CGBitmapContextCreate(pixels.data(), width, height, 8, width * 4, space,
                                                 kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
    CGColorSpaceRelease(space);
    return context;
}

std::string FamilyOf(CTFontRef font)
{
    CFStringRef family = CTFontCopyFamilyName(font);
    // The pointer belongs to the family string, so the text is copied before that string is
    // released.
    std::string text = CFStringGetCStringPtr(family, kCFStringEncodingUTF8);
    CFRelease(family);
    return text;
}

} // namespace

TEST(CGContext, NewBitmapContext_HasItsOriginAtTheBottomLeft)
{
    std::vector<uint32_t> pixels;
    CGContextRef context = CreateContext(pixels, 4, 3);
    ASSERT_NE(nullptr, context);
    typedef int (*GetType)(CGContextRef);
    // The function is looked up by name at run time, so the test must find it before calling
    // through the pointer.
    GetType getType = reinterpret_cast<GetType>(dlsym(RTLD_DEFAULT, "CGContextGetType"));
    ASSERT_NE(nullptr, getType);
    EXPECT_EQ(4, getType(context));
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformIdentity, CGContextGetCTM(context)));
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 1, 1));
    // User (0, 0) is the bottom-left pixel: the last row of the buffer.
    EXPECT_EQ(0xFFFF0000u, pixels[2 * 4 + 0]);
    EXPECT_EQ(0u, pixels[0]);
    CGContextRelease(context);
}

TEST(CGContext, SaveRestoreCoversClipAndTransformButNotTheTextMatrix)
{
    std::vector<uint32_t> pixels;
    CGContextRef context = CreateContext(pixels, 10, 10);
    CGContextSaveGState(context);
    CGContextTranslateCTM(context, 2, 3);
    CGContextClipToRect(context, CGRectMake(0, 0, 4, 4));
    // The box is given in user space. The translation came first, so the clip covers 2 to 6 across
    // and 3 to 7 up in device space, yet reads back as it was set.
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(0, 0, 4, 4), CGContextGetClipBoundingBox(context)));
    CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    CGContextRestoreGState(context);
    EXPECT_TRUE(CGRectEqualToRect(CGRectMake(0, 0, 10, 10), CGContextGetClipBoundingBox(context)));
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformIdentity, CGContextGetCTM(context)));
    // The flipped matrix was set after the save and is still there after the restore, unlike the
    // clip and the transform.
    EXPECT_EQ(-1, CGContextGetTextMatrix(context).d);
    CGContextRelease(context);
}

TEST(CGContext, UnsupportedFormats_GiveNoContext)
{
    std::vector<uint32_t> pixels(16);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    EXPECT_EQ(nullptr, CGBitmapContextCreate(pixels.data(), 2, 2, 16, 16, space, 0));
    // Two pixels of four bytes need a row of 8 bytes, so 4 is too short.
    EXPECT_EQ(nullptr, CGBitmapContextCreate(pixels.data(), 2, 2, 8, 4, space,
                                             kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst));
    // Null data is refused here; no buffer is allocated in its place.
    EXPECT_EQ(nullptr, CGBitmapContextCreate(nullptr, 2, 2, 8, 8, space,
                                             kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst));
    CGColorSpaceRelease(space);
}

TEST(CTFont, TraitsGiveTheObliqueAndBoldFaces)
{
    // This family must be installed, or the lookup gives another one and the name check fails.
    CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, "DejaVu Sans", kCFStringEncodingUTF8);
    CTFontRef plain = CTFontCreateWithName(name, 12, nullptr);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ("DejaVu Sans", FamilyOf(plain));
    EXPECT_EQ(0u, CTFontGetSymbolicTraits(plain));
    // Size 0 keeps the 12 points of the source font. The traits are passed twice, as the values to
    // set and as the mask of those to change.
    CTFontRef both = CTFontCreateCopyWithSymbolicTraits(plain, 0, nullptr, kCTFontItalicTrait | kCTFontBoldTrait,
                                                        kCTFontItalicTrait | kCTFontBoldTrait);
    ASSERT_NE(nullptr, both);
    EXPECT_EQ(static_cast<CTFontSymbolicTraits>(kCTFontItalicTrait | kCTFontBoldTrait), CTFontGetSymbolicTraits(both));
    EXPECT_EQ(12.0, CTFontGetSize(both));
    // An unknown family gives fontconfig's closest match.
    CFStringRef unknown = CFStringCreateWithCString(kCFAllocatorDefault, "No Such Family", kCFStringEncodingUTF8);
    // Here size 0 has no source font to copy from, so the default of 12 applies; the system font
    // below has 13 instead.
    CTFontRef closest = CTFontCreateWithName(unknown, 0, nullptr);
    ASSERT_NE(nullptr, closest);
    EXPECT_FALSE(FamilyOf(closest).empty());
    EXPECT_EQ(12.0, CTFontGetSize(closest));
    CTFontRef system = CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 0, nullptr);
    EXPECT_EQ(13.0, CTFontGetSize(system));
    for (CFTypeRef object : {static_cast<CFTypeRef>(plain), static_cast<CFTypeRef>(both), static_cast<CFTypeRef>(closest),
                             static_cast<CFTypeRef>(system), static_cast<CFTypeRef>(name), static_cast<CFTypeRef>(unknown)})
        CFRelease(object);
}

TEST(CTLine, MeasuresWithTheFontAndEmptyTextKeepsItsHeight)
{
    CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, "DejaVu Sans", kCFStringEncodingUTF8);
    CTFontRef font = CTFontCreateWithName(name, 12, nullptr);
    double widths[2];
    CGFloat ascent = 0, descent = 0;
    const char* texts[2] = {"", "Wide text"};
    for (int i = 0; i < 2; ++i)
    {
        CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, texts[i], kCFStringEncodingUTF8);
        const void* keys[] = {kCTFontAttributeName};
        // The font reaches the line only through this attribute, and the dictionary callbacks
        // retain it.
        const void* values[] = {font};
        CFDictionaryRef attributes = CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1,
                                                        &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        CFAttributedStringRef string = CFAttributedStringCreate(kCFAllocatorDefault, text, attributes);
        CTLineRef line = CTLineCreateWithAttributedString(string);
        widths[i] = CTLineGetTypographicBounds(line, &ascent, &descent, nullptr);
        // This must hold for the empty text too: its width is zero, but its height still comes
        // from the font.
        EXPECT_GT(ascent + descent, 12.0);
        for (CFTypeRef object : {static_cast<CFTypeRef>(line), static_cast<CFTypeRef>(string),
                                 static_cast<CFTypeRef>(attributes), static_cast<CFTypeRef>(text)})
            CFRelease(object);
    }
    EXPECT_EQ(0.0, widths[0]);
    // A loose lower bound, so the test does not depend on exact glyph widths.
    EXPECT_GT(widths[1], 40.0);
    CFRelease(font);
    CFRelease(name);
}
