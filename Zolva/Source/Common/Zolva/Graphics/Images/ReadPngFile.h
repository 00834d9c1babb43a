#pragma once

#include <CoreGraphics/CGContext.h>

namespace Zolva {
namespace Graphics {

// Decodes a PNG file into a new flipped 32-bit bitmap context with premultiplied pixels (caller owns the context
// and its pixel buffer; usually handed on to CreateOwnedImageFromContext). Null for a file that cannot be opened
// or decoded, or an image beyond the bitmap size limits, with every resource released. hasTransparency, when
// given, is true exactly when a context is returned and some pixel has alpha below 255. Keeps no state; runs on
// the caller's thread.
CGContextRef ReadPngFile(const char* path, bool* hasTransparency);

} // namespace Graphics
} // namespace Zolva
