#pragma once

// Geometry of the Foundation stand-in: the CoreGraphics types, in this machine's native floating type.

#include <CoreGraphics/CGGeometry.h>

typedef CGPoint NSPoint;
typedef CGSize NSSize;
typedef CGRect NSRect;

inline NSPoint NSMakePoint(CGFloat x, CGFloat y)
{
    return NSPoint{x, y};
}
inline NSSize NSMakeSize(CGFloat width, CGFloat height)
{
    return NSSize{width, height};
}
inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return NSRect{{x, y}, {width, height}};
}

// Type encodings of the geometry types, for methods that take or answer them.
#define COCOA_STANDIN_POINT_ENCODING "{CGPoint=dd}"
#define COCOA_STANDIN_SIZE_ENCODING "{CGSize=dd}"
#define COCOA_STANDIN_RECT_ENCODING "{CGRect={CGPoint=dd}{CGSize=dd}}"
