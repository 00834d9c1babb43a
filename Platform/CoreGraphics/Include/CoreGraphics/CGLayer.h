#pragma once

#include "CoreGraphics/CGContext.h"

struct CGStandInLayer;
typedef struct CGStandInLayer* CGLayerRef;

#ifdef __cplusplus
extern "C" {
#endif

// An off-screen layer of 32-bit pixels for drawing into the given context; its own context starts unflipped.
CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, CFTypeRef auxiliaryInfo);
CGLayerRef CGLayerRetain(CGLayerRef layer);
void CGLayerRelease(CGLayerRef layer);
CGSize CGLayerGetSize(CGLayerRef layer);
CGContextRef CGLayerGetContext(CGLayerRef layer);
// Draws the layer with its bottom-left corner at the point, or scaled into the rectangle.
void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer);
void CGContextDrawLayerInRect(CGContextRef context, CGRect rect, CGLayerRef layer);

#ifdef __cplusplus
}
#endif
