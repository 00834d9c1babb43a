#pragma once

#include "CoreFoundation/CFDictionary.h"
#include "CoreFoundation/CFURL.h"
#include "CoreGraphics/CGImage.h"

struct CGStandInImageSource;
typedef struct CGStandInImageSource* CGImageSourceRef;

#ifdef __cplusplus
extern "C" {
#endif

// Option keys; the stand-in accepts and ignores them.
extern const CFStringRef kCGImageSourceShouldCache;

// A source over a file. The stand-in decodes PNG files only (recognised by their content): colour images as
// 24-bit images (bytes red, green, blue), images with alpha as 32-bit images (bytes red, green, blue, alpha,
// not premultiplied). Any other content: message, no image.
CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options);
CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef options);

#ifdef __cplusplus
}
#endif
