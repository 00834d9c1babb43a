#pragma once

#include "CoreGraphics/CGBase.h"

struct CGPoint
{
    CGFloat x;
    CGFloat y;
};
struct CGSize
{
    CGFloat width;
    CGFloat height;
};
struct CGRect
{
    CGPoint origin;
    CGSize size;
};

#ifdef __cplusplus
extern "C" {
#endif

// The null rectangle (the result of intersecting disjoint rectangles) and the empty rectangle at the origin.
extern const CGRect CGRectNull;
extern const CGRect CGRectZero;

CGPoint CGPointMake(CGFloat x, CGFloat y);
CGSize CGSizeMake(CGFloat width, CGFloat height);
CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height);
CGFloat CGRectGetMinX(CGRect rect);
CGFloat CGRectGetMinY(CGRect rect);
CGFloat CGRectGetMaxX(CGRect rect);
CGFloat CGRectGetMaxY(CGRect rect);
CGFloat CGRectGetWidth(CGRect rect);
CGFloat CGRectGetHeight(CGRect rect);
// The same rectangle with a non-negative width and height.
CGRect CGRectStandardize(CGRect rect);
bool CGRectIsNull(CGRect rect);
// True for the null rectangle and for a zero width or height.
bool CGRectIsEmpty(CGRect rect);
// The overlap, or CGRectNull when the rectangles do not overlap.
CGRect CGRectIntersection(CGRect a, CGRect b);
// The smallest rectangle holding both; a null rectangle counts as nothing.
CGRect CGRectUnion(CGRect a, CGRect b);
CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy);
bool CGRectEqualToRect(CGRect a, CGRect b);

#ifdef __cplusplus
}
#endif
