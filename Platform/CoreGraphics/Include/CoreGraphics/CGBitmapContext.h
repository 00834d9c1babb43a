#pragma once

#include "CoreGraphics/CGContext.h"

#ifdef __cplusplus
extern "C" {
#endif

// A bitmap context over the caller's pixel buffer, which it never frees. Formats: device grey, 8 bits, no
// alpha; device RGB, 5 bits per component, 16-bit little-endian skip-first; device RGB, 8 bits, 32-bit
// little-endian premultiplied alpha first (or skip-first). Other formats, a null buffer or too short rows:
// message, null.
CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo);
// The pixel buffer; null for a context that is not a bitmap context.
void* CGBitmapContextGetData(CGContextRef context);
size_t CGBitmapContextGetWidth(CGContextRef context);
size_t CGBitmapContextGetHeight(CGContextRef context);
size_t CGBitmapContextGetBitsPerComponent(CGContextRef context);
size_t CGBitmapContextGetBitsPerPixel(CGContextRef context);
size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context);
// A new image holding a copy of the context's pixels.
CGImageRef CGBitmapContextCreateImage(CGContextRef context);

#ifdef __cplusplus
}
#endif
