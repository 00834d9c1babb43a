#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"

#include <CoreGraphics/CoreGraphics.h>

namespace Zolva {
namespace Graphics {

class CSharedNativeRecord;
class IBitmap;

// Bitmap contexts and images on CoreGraphics. Pixel formats by bits per pixel: 1 or 8 device grey (rows of the
// width rounded up to 4 bytes); 16 RGB 5-5-5 little-endian (rows of the width rounded up to even, 2 bytes each);
// 24 and 32 RGB little-endian premultiplied alpha first (4 bytes per pixel: a 24-bit request makes a 32-bit
// context). Every pixel buffer is allocated with new[] and zero-filled; CoreGraphics never frees it. A size
// with a negative or zero side, a side above 65,536 pixels or a buffer above 256 MiB gives no context.
// GUI thread only.

// The pixel buffer of a bitmap context, else null. The context type is asked from "CGContextGetType", looked up
// by name once per process; without it every context counts as a bitmap context.
void* GetBitmapContextData(CGContextRef context);
// The context when it is a bitmap context, else null.
CGContextRef AsBitmapContext(CGContextRef context);
// A new bitmap context over a new zero-filled buffer (origin bottom left), or null.
CGContextRef CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel);
// The same, flipped to the framework's coordinates (origin top left, y down; text matrix mirrored).
CGContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel);
// A new image over the context's pixels without a copy (formats of 1 to 32 bits); the provider calls `release`
// with `info` when the image goes, or deletes the buffer when no callback is given and ownership is taken.
// Other formats copy. With takeOwnership the context is released (its buffer lives on in the image).
CGImageRef CreateImageFromBitmapContext(CGContextRef context, bool takeOwnership,
                                        CGDataProviderReleaseDataCallback release, void* info);
// An image sharing the record's pixels; the image holds one share of the record.
CGImageRef CreateImageFromSharedRecord(CSharedNativeRecord* record);
// CreateImageFromBitmapContext(context, true, none).
CGImageRef CreateOwnedImageFromContext(CGContextRef context);

Core::C2DSize GetImageSize(CGImageRef image);
int GetImageBitsPerPixel(CGImageRef image);
Core::C2DSize GetBitmapContextSize(CGContextRef context);
int GetBitmapContextBitsPerPixel(CGContextRef context);
Core::C2DSize GetLayerSize(CGLayerRef layer);
void ReleaseIfNotNull(CFTypeRef object);
// A CoreGraphics coordinate as an int: truncated toward zero, or rounded (add 0.5, truncate); values beyond the int
// range (the huge clip box of an unclipped context) are clamped to it, not a number gives 0.
int TruncateToInt(double value);
int RoundToInt(double value);

// Gives the bitmap a new context of the size in its format when the size differs and both sides are positive;
// otherwise empties it.
void ReallocateBitmap(IBitmap& bitmap, const Core::C2DSize& size);

// Reads an image file through ImageIO; 24-bit images come back as 32-bit images. hasAlpha tells whether the
// result is a 32-bit image of the decoder. Null for an empty path or a file that cannot be read or decoded.
CGImageRef LoadImageFile(const char* path, bool* hasAlpha);

} // namespace Graphics
} // namespace Zolva
