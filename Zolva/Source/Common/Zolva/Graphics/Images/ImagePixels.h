#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <CoreGraphics/CGImage.h>

namespace Zolva {
namespace Graphics {

class IBitmap;

// Reads an image file: ".png" (in any letter case) through ReadPngFile, anything else through LoadImageFile. A new
// image (caller owns) or null; hasAlpha, when given, tells whether the picture has alpha; warning, when given,
// receives what the PNG reader said besides the picture ("" for other files).
CGImageRef ReadImageFile(const char* path, bool* hasAlpha, Core::CCharString* warning = nullptr);
// The colour of a pixel; black outside the bitmap or without pixel access.
Core::CRGBColor GetPixelColor(const IBitmap& bitmap, const Core::C2DPoint& point);
// The alpha of a pixel of a 32-bit bitmap (0 … 1); 1 for other bitmaps and for points outside.
float GetPixelAlpha(const IBitmap& bitmap, const Core::C2DPoint& point);

} // namespace Graphics
} // namespace Zolva
