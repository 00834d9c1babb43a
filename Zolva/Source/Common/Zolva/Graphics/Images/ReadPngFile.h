#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

#include <CoreGraphics/CGContext.h>

#include <cstddef>

namespace Zolva {
namespace Graphics {

// The most pixels a picture file may hold: 16 M (4096 x 4096, or any other shape of that area); a larger one is
// refused from its header, before anything is decoded.
const unsigned long long kMaxImagePixels = 1ULL << 24;
// The longest side of a picture: bitmap surfaces end at 32,767 pixels, so a longer one could be neither decoded nor
// drawn.
const unsigned long kMaxImageSide = 32767;
// The largest PNG file read (bytes).
const size_t kMaxPngFileSize = static_cast<size_t>(256) << 20;

// Decodes a PNG file into a new flipped 32-bit bitmap context with premultiplied pixels (caller owns the context
// and its pixel buffer; usually handed on to CreateOwnedImageFromContext). Only a regular file of at most
// kMaxPngFileSize bytes is read, and only a picture of at most kMaxImagePixels pixels, at most kMaxImageSide on a
// side, is decoded. The file is read piece by piece and only up to the picture's last row: image data that runs on
// after it is neither inflated nor read, and warning, when given, then says so ("its data runs on past the end of
// the picture; ..."; empty otherwise); a file that hands the decoder more than an eighth above what its rows take
// stored uncompressed, and 1 MiB besides, before the last row has come fails ("its image data runs past <n> bytes
// without completing the picture"). Null for a file that cannot be read or decoded, with every resource released;
// failure, when given, then says why. hasTransparency, when given, is true exactly when a context is returned and
// some pixel has alpha below 255. Keeps no state; runs on the caller's thread.
CGContextRef ReadPngFile(const char* path, bool* hasTransparency, Core::CCharString* failure = nullptr,
                         Core::CCharString* warning = nullptr);

// Why a picture file is refused before it is decoded, from its first bytes alone: "" when nothing speaks against it
// (also when it does not exist); "not a regular file"; for a PNG file whose header announces more than
// kMaxImagePixels pixels, "a picture of <width> x <height> pixels, more than 16777216"; for one of fewer pixels with
// a side longer than kMaxImageSide, "a picture of <width> x <height> pixels, wider or higher than 32767". pixels, when given,
// receives the pixels a PNG header announces (0 for anything else).
Core::CCharString CheckImageFile(const char* path, unsigned long long* pixels = nullptr);

} // namespace Graphics
} // namespace Zolva
