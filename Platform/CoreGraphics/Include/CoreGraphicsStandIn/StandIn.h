#pragma once

// What the CoreGraphics stand-in offers beyond the platform's functions: the window contexts of the headless
// windows and the stand-in's settings.

#include "CoreGraphics/CGContext.h"

#ifdef __cplusplus
extern "C" {
#endif

// A window context (type 2, not a bitmap context) over a headless window's 32-bit backing pixels (little-endian,
// premultiplied alpha first), which the caller keeps.
CGContextRef CGStandInWindowContextCreate(void* data, size_t width, size_t height, size_t bytesPerRow);

// Face and point size of the user-interface font (initially "DejaVu Sans", 13).
void CTStandInSetSystemFont(const char* face, double size);

// Writes the pixels of a bitmap or window context to a PNG file (to look at what was drawn); false on failure.
bool CGStandInWritePNG(CGContextRef context, const char* path);

#ifdef __cplusplus
}
#endif
