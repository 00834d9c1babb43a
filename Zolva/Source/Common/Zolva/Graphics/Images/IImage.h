#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"

#include <CoreGraphics/CGImage.h>

namespace Zolva {
namespace Graphics {

// An immutable picture over a native image.
class IImage
{
public:
    // The native image (no ownership passes), or null.
    virtual CGImageRef GetNativeImage() = 0;
    virtual CGImageRef GetNativeImage() const = 0;
    // Width and height rounded; 0 × 0 without an image.
    virtual Core::C2DSize GetSize() const = 0;
    // 0 without an image.
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() {}
};

} // namespace Graphics
} // namespace Zolva
