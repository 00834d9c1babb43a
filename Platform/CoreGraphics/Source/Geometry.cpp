/*
 * Implements points, sizes, rectangles and affine transforms as plain values, without shared
 * mutable state. Rectangles may have negative sizes, so functions that compare or combine edges
 * standardise them first. The null rectangle is marked by an infinite origin and gets its own
 * branch before arithmetic that it would spoil. Transforms treat points as row vectors, so in a
 * concat the left operand applies first, and the translate, scale and rotate functions build on
 * that.
 */
#include "CoreGraphics/CGAffineTransform.h"

#include <cmath>
#include <limits>

namespace {

// The rectangle between the edges of two standardised rectangles: the inner edges (the larger left and top, the
// smaller right and bottom; CGRectNull when they cross) or the outer ones.
CGRect CombineEdges(CGRect a, CGRect b, bool inner)
{
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    const auto low = [inner](CGFloat x, CGFloat y) { return inner ? std::fmax(x, y) : std::fmin(x, y); };
    const auto high = [inner](CGFloat x, CGFloat y) { return inner ? std::fmin(x, y) : std::fmax(x, y); };
    const CGFloat left = low(a.origin.x, b.origin.x);
    const CGFloat top = low(a.origin.y, b.origin.y);
    const CGFloat right = high(CGRectGetMaxX(a), CGRectGetMaxX(b));
    const CGFloat bottom = high(CGRectGetMaxY(a), CGRectGetMaxY(b));
    // The comparison is strict, so rectangles that only touch give an empty rectangle and not the
    // null one: 0..10 and 10..20 meet in left 10, width 0.
    if (inner && (right < left || bottom < top))
        return CGRectNull;
    return CGRectMake(left, top, right - left, bottom - top);
}

} // namespace

extern "C" {

// The infinite origin is what marks a rectangle as null; CGRectZero, by contrast, is an ordinary
// empty rectangle at the origin.
const CGRect CGRectNull = {{std::numeric_limits<CGFloat>::infinity(), std::numeric_limits<CGFloat>::infinity()},
                           {0, 0}};
const CGRect CGRectZero = {{0, 0}, {0, 0}};
const CGAffineTransform CGAffineTransformIdentity = {1, 0, 0, 1, 0, 0};

CGPoint CGPointMake(CGFloat x, CGFloat y)
{
    return CGPoint{x, y};
}

CGSize CGSizeMake(CGFloat width, CGFloat height)
{
    return CGSize{width, height};
}

CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
{
    return CGRect{{x, y}, {width, height}};
}

// Turns negative sizes positive while covering the same area: x 10 with width -4 becomes x 6 with
// width 4. The origin must move before the sign is flipped, as it needs the negative size.
CGRect CGRectStandardize(CGRect rect)
{
    if (rect.size.width < 0)
    {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0)
    {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

CGFloat CGRectGetMinX(CGRect rect)
{
    return CGRectStandardize(rect).origin.x;
}

CGFloat CGRectGetMinY(CGRect rect)
{
    return CGRectStandardize(rect).origin.y;
}

// Standardising first matters for negative widths: x 10 with width -4 has its maximum at 10, not
// at 6.
CGFloat CGRectGetMaxX(CGRect rect)
{
    rect = CGRectStandardize(rect);
    return rect.origin.x + rect.size.width;
}

CGFloat CGRectGetMaxY(CGRect rect)
{
    rect = CGRectStandardize(rect);
    return rect.origin.y + rect.size.height;
}

CGFloat CGRectGetWidth(CGRect rect)
{
    return std::fabs(rect.size.width);
}

CGFloat CGRectGetHeight(CGRect rect)
{
    return std::fabs(rect.size.height);
}

// One infinite coordinate is enough, and the size is not looked at.
bool CGRectIsNull(CGRect rect)
{
    return std::isinf(rect.origin.x) || std::isinf(rect.origin.y);
}

// Only a size of exactly zero counts; a negative size still covers an area.
bool CGRectIsEmpty(CGRect rect)
{
    return CGRectIsNull(rect) || rect.size.width == 0 || rect.size.height == 0;
}

// Null with anything is null; so are rectangles that lie apart.
CGRect CGRectIntersection(CGRect a, CGRect b)
{
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectNull;
    return CombineEdges(a, b, true);
}

// Null is the neutral element, so a running union can start from it. CGRectZero is not: its union
// with a rectangle spanning 10..15 on both axes spans 0..15. When one side is null, the other
// comes back as given, not standardised.
CGRect CGRectUnion(CGRect a, CGRect b)
{
    if (CGRectIsNull(a))
        return b;
    if (CGRectIsNull(b))
        return a;
    return CombineEdges(a, b, false);
}

CGRect CGRectOffset(CGRect rect, CGFloat dx, CGFloat dy)
{
    if (CGRectIsNull(rect))
        return rect;
    rect.origin.x += dx;
    rect.origin.y += dy;
    return rect;
}

// Two null rectangles are equal whatever their other fields hold. Otherwise the covered areas are
// compared exactly, without tolerance, so x 10 with width -4 equals x 6 with width 4.
bool CGRectEqualToRect(CGRect a, CGRect b)
{
    if (CGRectIsNull(a) || CGRectIsNull(b))
        return CGRectIsNull(a) && CGRectIsNull(b);
    a = CGRectStandardize(a);
    b = CGRectStandardize(b);
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty)
{
    return CGAffineTransform{a, b, c, d, tx, ty};
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty)
{
    return CGAffineTransform{1, 0, 0, 1, tx, ty};
}

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy)
{
    return CGAffineTransform{sx, 0, 0, sy, 0, 0};
}

// The angle is in radians and turns the positive x axis towards the positive y axis: a quarter
// turn takes (1, 0) to about (0, 1).
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    const CGFloat c = std::cos(angle);
    const CGFloat s = std::sin(angle);
    return CGAffineTransform{c, s, -s, c, 0, 0};
}

// Gives the transform that applies t1 and then t2, and the order matters. Moving by 5 and then
// scaling by 2 has tx = 5 * 2 = 10; scaling first and then moving has tx = 5.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t1, CGAffineTransform t2)
{
    return CGAffineTransform{t1.a * t2.a + t1.b * t2.c,
                             t1.a * t2.b + t1.b * t2.d,
                             t1.c * t2.a + t1.d * t2.c,
                             t1.c * t2.b + t1.d * t2.d,
                             t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                             t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

// The translation applies before t, in the coordinates that t takes in; the next two functions
// follow the same order.
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, CGFloat tx, CGFloat ty)
{
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(CGAffineTransform t, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, CGFloat angle)
{
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t)
{
    const CGFloat determinant = t.a * t.d - t.b * t.c;
    // A transform that flattens the plane has no inverse and comes back unchanged, so a caller
    // that needs to know must test the determinant itself.
    if (determinant == 0)
        return t;
    const CGFloat a = t.d / determinant;
    const CGFloat b = -t.b / determinant;
    const CGFloat c = -t.c / determinant;
    const CGFloat d = t.a / determinant;
    // The translation is undone through the inverted linear part. Scaling by 2 and moving by 10
    // inverts to scale 0.5 and tx = -(10 * 0.5) = -5, which takes 20 back to 5.
    return CGAffineTransform{a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d)};
}

bool CGAffineTransformEqualToTransform(CGAffineTransform t1, CGAffineTransform t2)
{
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t)
{
    return CGPoint{t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty};
}

// Returns the upright bounding box of the transformed corners, so a rotation enlarges it: a unit
// square turned by 45 degrees gives a side of about 1.414. Applying the inverse afterwards need
// not restore the original rectangle.
CGRect CGRectApplyAffineTransform(CGRect rect, CGAffineTransform t)
{
    // An infinite coordinate times a zero coefficient would give NaN, so null leaves before the
    // arithmetic.
    if (CGRectIsNull(rect))
        return rect;
    rect = CGRectStandardize(rect);
    const CGPoint corners[4] = {
        CGPointApplyAffineTransform(rect.origin, t),
        CGPointApplyAffineTransform(CGPointMake(rect.origin.x + rect.size.width, rect.origin.y), t),
        CGPointApplyAffineTransform(CGPointMake(rect.origin.x, rect.origin.y + rect.size.height), t),
        CGPointApplyAffineTransform(
            CGPointMake(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height), t)};
    // Starting from a real corner rather than from zero keeps the origin out of the box.
    CGFloat left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const CGPoint& corner : corners)
    {
        left = std::fmin(left, corner.x);
        right = std::fmax(right, corner.x);
        top = std::fmin(top, corner.y);
        bottom = std::fmax(bottom, corner.y);
    }
    return CGRectMake(left, top, right - left, bottom - top);
}

} // extern "C"
