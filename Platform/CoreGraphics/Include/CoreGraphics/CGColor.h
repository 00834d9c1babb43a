#pragma once

#include "CoreGraphics/CGBase.h"

struct CGStandInColor;
typedef struct CGStandInColor* CGColorRef;

#ifdef __cplusplus
extern "C" {
#endif

// A new RGB colour; components are clamped to 0 … 1.
CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);
size_t CGColorGetNumberOfComponents(CGColorRef color);
// Red, green, blue and alpha.
const CGFloat* CGColorGetComponents(CGColorRef color);

#ifdef __cplusplus
}
#endif
