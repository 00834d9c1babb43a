/*
 * Reference-counted grey and RGB colour spaces, whose model has to match the pixel format asked
 * for when a bitmap context is created.
 */
#pragma once

#include "CoreGraphics/CGBase.h"

struct CGStandInColorSpace;
typedef struct CGStandInColorSpace* CGColorSpaceRef;

typedef int32_t CGColorSpaceModel;
enum
{
    kCGColorSpaceModelMonochrome = 0,
    kCGColorSpaceModelRGB = 1
};

#ifdef __cplusplus
extern "C" {
#endif

CGColorSpaceRef CGColorSpaceCreateDeviceGray(void);
CGColorSpaceRef CGColorSpaceCreateDeviceRGB(void);
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);
CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);
/* Alpha is not counted: 1 for grey, 3 for RGB. */
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);

#ifdef __cplusplus
}
#endif
