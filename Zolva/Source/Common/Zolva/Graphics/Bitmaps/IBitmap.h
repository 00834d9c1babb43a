#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"

#include <CoreGraphics/CGContext.h>

namespace Zolva {
namespace Graphics {

class IDrawSurface;
class IRGBPixelAccess;
class ISharedImage;

// An off-screen pixel buffer: a bitmap context whose pixel buffer the framework allocates. Used on the GUI thread.
class IBitmap
{
public:
    virtual CGContextRef GetNativeContext() const = 0;
    // 0 × 0 without a context.
    virtual Core::C2DSize GetSize() const = 0;
    // 0 without a context.
    virtual int GetBitsPerPixel() const = 0;
    // The first row of pixels, or null.
    virtual const void* GetBits() const = 0;
    virtual void* GetBits() = 0;
    // A new surface drawing into the bitmap (caller owns), or null.
    virtual IDrawSurface* GetSurface() const = 0;
    virtual IDrawSurface* GetSurface() = 0;
    // Zeroes every pixel.
    virtual void Clear() = 0;
    // A new image sharing the bitmap's pixels (caller owns); it may outlive the bitmap.
    virtual ISharedImage* CreateImage() const = 0;
    // A new pixel access for the bitmap's format (caller owns), or null.
    virtual IRGBPixelAccess* GetPixelAccess() = 0;
    virtual const IRGBPixelAccess* GetPixelAccess() const = 0;
    virtual ~IBitmap() {}
    // Replaces the context (null empties the bitmap); the bitmap owns the new context and its pixel buffer.
    virtual void SetNativeContext(CGContextRef context) = 0;
};

} // namespace Graphics
} // namespace Zolva
