#pragma once

// Shapes of the Carbon stand-in: sets of points given as lists of rectangles (float, y down as in the window
// system's view coordinates). Shapes are CoreFoundation objects; Create functions hand the caller one reference,
// given back with CFRelease. A result shape may also be one of the operands.

#include "CoreGraphics/CGGeometry.h"

struct HIStandInShape;
typedef const struct HIStandInShape* HIShapeRef;
typedef struct HIStandInShape* HIMutableShapeRef;
typedef CGRect HIRect;
typedef CGPoint HIPoint;
typedef int32_t OSStatus;

// The two basic results are shared with the other Mac stand-ins (same guard).
#ifndef ZOLVA_STANDIN_MAC_BASIC_RESULTS
#define ZOLVA_STANDIN_MAC_BASIC_RESULTS
enum
{
    noErr = 0,
    paramErr = -50
};
#endif

#ifdef __cplusplus
extern "C" {
#endif

HIShapeRef HIShapeCreateEmpty(void);
HIShapeRef HIShapeCreateWithRect(const HIRect* rect);
HIMutableShapeRef HIShapeCreateMutable(void);
HIMutableShapeRef HIShapeCreateMutableWithRect(const HIRect* rect);
HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape);

bool HIShapeIsEmpty(HIShapeRef shape);
// True when the shape is one rectangle (or empty).
bool HIShapeIsRectangular(HIShapeRef shape);
bool HIShapeContainsPoint(HIShapeRef shape, const HIPoint* point);
bool HIShapeIntersectsRect(HIShapeRef shape, const HIRect* rect);
// Writes the bounding box into `bounds` and returns it; an empty shape has bounds (0, 0, 0, 0).
HIRect* HIShapeGetBounds(HIShapeRef shape, HIRect* bounds);

OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result);
OSStatus HIShapeUnionWithRect(HIMutableShapeRef shape, const HIRect* rect);
OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy);
OSStatus HIShapeSetEmpty(HIMutableShapeRef shape);

#ifdef __cplusplus
}
#endif
