#pragma once

#include "CoreGraphics/CGColorSpace.h"
#include "CoreGraphics/CGDataProvider.h"
#include "CoreGraphics/CGGeometry.h"

struct CGStandInImage;
typedef struct CGStandInImage* CGImageRef;

typedef uint32_t CGBitmapInfo;
typedef uint32_t CGImageAlphaInfo;
enum
{
    kCGImageAlphaNone = 0,
    kCGImageAlphaPremultipliedLast = 1,
    kCGImageAlphaPremultipliedFirst = 2,
    kCGImageAlphaLast = 3,
    kCGImageAlphaFirst = 4,
    kCGImageAlphaNoneSkipLast = 5,
    kCGImageAlphaNoneSkipFirst = 6
};
enum
{
    kCGBitmapAlphaInfoMask = 0x1F,
    kCGBitmapByteOrderMask = 0x7000,
    kCGBitmapByteOrderDefault = 0,
    kCGBitmapByteOrder16Little = 1 << 12,
    kCGBitmapByteOrder32Little = 2 << 12
};

typedef int32_t CGColorRenderingIntent;
enum
{
    kCGRenderingIntentDefault = 0
};

#ifdef __cplusplus
extern "C" {
#endif

// An image over the provider's bytes (the provider is retained). Pixel layouts the stand-in draws: 8-bit grey;
// 16-bit 5-5-5 little-endian; 24-bit bytes red, green, blue; 32-bit little-endian premultiplied alpha first
// (bytes blue, green, red, alpha) or its skip-first form; 32-bit bytes red, green, blue, alpha. Other layouts:
// message, null. A decode array is not implemented.
CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent);
// The part of the image inside the rectangle (pixels, y down from the top row), sharing its bytes; null when
// the rectangle does not meet the image.
CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect);
CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);
size_t CGImageGetWidth(CGImageRef image);
size_t CGImageGetHeight(CGImageRef image);
size_t CGImageGetBitsPerComponent(CGImageRef image);
size_t CGImageGetBitsPerPixel(CGImageRef image);
size_t CGImageGetBytesPerRow(CGImageRef image);
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image);
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);

#ifdef __cplusplus
}
#endif
