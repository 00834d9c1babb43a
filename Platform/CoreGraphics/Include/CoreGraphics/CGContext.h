#pragma once

#include "CoreGraphics/CGAffineTransform.h"
#include "CoreGraphics/CGColor.h"
#include "CoreGraphics/CGImage.h"

struct CGStandInContext;
typedef struct CGStandInContext* CGContextRef;

// Drawing contexts as on the Mac: user space is mapped to the device by the current transformation (CTM); a new
// context has the identity CTM with the origin at the bottom left of its pixels and y growing upwards, while
// row 0 of its pixel buffer is the top row. Lines are 1 unit wide with butt caps, colours black, alpha 1,
// anti-aliasing on, no clip. Save and restore cover the CTM, colours, alpha, line width, anti-aliasing and the
// clip; the text matrix is not part of the saved state. Not thread-safe: one thread draws into a context at a
// time.

#ifdef __cplusplus
extern "C" {
#endif

CGContextRef CGContextRetain(CGContextRef context);
void CGContextRelease(CGContextRef context);

void CGContextSaveGState(CGContextRef context);
void CGContextRestoreGState(CGContextRef context);

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef context, CGFloat angle);
void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
CGAffineTransform CGContextGetCTM(CGContextRef context);

void CGContextSetTextMatrix(CGContextRef context, CGAffineTransform matrix);
CGAffineTransform CGContextGetTextMatrix(CGContextRef context);
void CGContextSetTextPosition(CGContextRef context, CGFloat x, CGFloat y);
CGPoint CGContextGetTextPosition(CGContextRef context);

void CGContextSetRGBStrokeColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetRGBFillColor(CGContextRef context, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
void CGContextSetAlpha(CGContextRef context, CGFloat alpha);
void CGContextSetLineWidth(CGContextRef context, CGFloat width);
void CGContextSetShouldAntialias(CGContextRef context, bool shouldAntialias);

// Paths of straight segments: begin, move, add lines, stroke (the path is then empty).
void CGContextBeginPath(CGContextRef context);
void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y);
void CGContextStrokePath(CGContextRef context);
// Strokes the segments (points[0], points[1]), (points[2], points[3]), …
void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points, size_t count);
void CGContextFillRect(CGContextRef context, CGRect rect);

// Intersects the clip with the rectangle.
void CGContextClipToRect(CGContextRef context, CGRect rect);
// The bounding box of the clip in user space.
CGRect CGContextGetClipBoundingBox(CGContextRef context);

// Draws the image scaled into the rectangle, its top row at the rectangle's maximum y.
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);

#ifdef __cplusplus
}
#endif
