/*
 * Does set arithmetic on shapes kept as plain lists of standardized, non-empty rectangles.
 * Rectangles from callers enter through Add, while intersection and union build a fresh list and
 * swap it into the result, which is why the result may also be an operand. Nothing merges
 * overlapping rectangles, so a list grows with each non-empty union and queries walk all of it.
 * Queries read a null shape as empty; the operations that change a shape answer paramErr for it.
 */
#include "Carbon/HIShape.h"
#include "CoreFoundationStandIn/Object.h"

#include <vector>

// The union of its rectangles, each non-empty; they may overlap.
struct HIStandInShape : CFStandInObject
{
    HIStandInShape() : CFStandInObject(kOther) {}
    std::vector<CGRect> m_Rectangles;

    // Standardizing turns a negative size into the same area with a positive one: x 10, width -4
    // becomes x 6, width 4, which the containment test relies on. Dropping empty rectangles keeps
    // an empty list equivalent to an empty shape.
    void Add(const CGRect& rect)
    {
        const CGRect standard = CGRectStandardize(rect);
        if (!CGRectIsEmpty(standard))
            m_Rectangles.push_back(standard);
    }
};

extern "C" {

HIShapeRef HIShapeCreateEmpty(void)
{
    return new HIStandInShape;
}

HIShapeRef HIShapeCreateWithRect(const HIRect* rect)
{
    return HIShapeCreateMutableWithRect(rect);
}

HIMutableShapeRef HIShapeCreateMutable(void)
{
    return new HIStandInShape;
}

HIMutableShapeRef HIShapeCreateMutableWithRect(const HIRect* rect)
{
    // A null rectangle is no error here: the caller gets an empty shape and still has to release
    // it.
    HIStandInShape* shape = new HIStandInShape;
    if (rect)
        shape->Add(*rect);
    return shape;
}

HIMutableShapeRef HIShapeCreateMutableCopy(HIShapeRef shape)
{
    HIStandInShape* copy = new HIStandInShape;
    if (shape)
        copy->m_Rectangles = shape->m_Rectangles;
    return copy;
}

bool HIShapeIsEmpty(HIShapeRef shape)
{
    return !shape || shape->m_Rectangles.empty();
}

bool HIShapeIsRectangular(HIShapeRef shape)
{
    if (HIShapeIsEmpty(shape))
        return true;
    HIRect bounds;
    HIShapeGetBounds(shape, &bounds);
    // Rectangular when the rectangles cover their bounds: the area of the bounds is met by no gap. Checked by
    // cutting the bounds along every rectangle edge and testing each cell's centre.
    std::vector<CGFloat> xs, ys;
    for (const CGRect& r : shape->m_Rectangles)
    {
        xs.push_back(r.origin.x);
        xs.push_back(r.origin.x + r.size.width);
        ys.push_back(r.origin.y);
        ys.push_back(r.origin.y + r.size.height);
    }
    // Pairs every edge with every other, not just neighbours; the extra centres also lie inside
    // the bounds, so a rectangular shape must cover them too. For unit squares at x 0 and x 2, the
    // edges 0 and 2 give centre (1, 0.5), which neither square holds, so the answer is false. The
    // work grows with the fourth power of the edge count.
    for (CGFloat x0 : xs)
        for (CGFloat x1 : xs)
            for (CGFloat y0 : ys)
                for (CGFloat y1 : ys)
                {
                    if (!(x1 > x0 && y1 > y0))
                        continue;
                    const HIPoint centre = CGPointMake((x0 + x1) / 2, (y0 + y1) / 2);
                    if (centre.x > bounds.origin.x && centre.x < CGRectGetMaxX(bounds) && centre.y > bounds.origin.y &&
                        centre.y < CGRectGetMaxY(bounds) && !HIShapeContainsPoint(shape, &centre))
                        return false;
                }
    return true;
}

bool HIShapeContainsPoint(HIShapeRef shape, const HIPoint* point)
{
    if (!shape || !point)
        return false;
    // Left and top edges count as inside, right and bottom do not, so of two rectangles spanning x
    // 0 to 10 and 10 to 20, x = 10 belongs to the second only.
    for (const CGRect& r : shape->m_Rectangles)
        if (point->x >= r.origin.x && point->x < r.origin.x + r.size.width && point->y >= r.origin.y &&
            point->y < r.origin.y + r.size.height)
            return true;
    return false;
}

bool HIShapeIntersectsRect(HIShapeRef shape, const HIRect* rect)
{
    if (!shape || !rect)
        return false;
    // Touching along an edge is no intersection, since the overlap then has no area.
    for (const CGRect& r : shape->m_Rectangles)
        if (!CGRectIsEmpty(CGRectIntersection(r, *rect)))
            return true;
    return false;
}

HIRect* HIShapeGetBounds(HIShapeRef shape, HIRect* bounds)
{
    if (!bounds)
        return nullptr;
    // Starts from the null rectangle because a union with it yields the other operand. Starting
    // from CGRectZero would pull the origin in: a 5 by 5 rectangle at (10, 10) would get bounds
    // (0, 0, 15, 15).
    CGRect result = CGRectNull;
    if (shape)
        for (const CGRect& r : shape->m_Rectangles)
            result = CGRectUnion(result, r);
    *bounds = CGRectIsNull(result) ? CGRectZero : result;
    return bounds;
}

OSStatus HIShapeIntersect(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    if (!a || !b || !result)
        return paramErr;
    std::vector<CGRect> rectangles;
    for (const CGRect& ra : a->m_Rectangles)
        for (const CGRect& rb : b->m_Rectangles)
        {
            const CGRect overlap = CGRectIntersection(ra, rb);
            if (!CGRectIsEmpty(overlap))
                rectangles.push_back(overlap);
        }
    result->m_Rectangles.swap(rectangles);
    return noErr;
}

OSStatus HIShapeUnion(HIShapeRef a, HIShapeRef b, HIMutableShapeRef result)
{
    if (!a || !b || !result)
        return paramErr;
    std::vector<CGRect> rectangles = a->m_Rectangles;
    rectangles.insert(rectangles.end(), b->m_Rectangles.begin(), b->m_Rectangles.end());
    result->m_Rectangles.swap(rectangles);
    return noErr;
}

OSStatus HIShapeUnionWithRect(HIMutableShapeRef shape, const HIRect* rect)
{
    if (!shape || !rect)
        return paramErr;
    shape->Add(*rect);
    return noErr;
}

OSStatus HIShapeOffset(HIMutableShapeRef shape, CGFloat dx, CGFloat dy)
{
    if (!shape)
        return paramErr;
    for (CGRect& r : shape->m_Rectangles)
        r = CGRectOffset(r, dx, dy);
    return noErr;
}

OSStatus HIShapeSetEmpty(HIMutableShapeRef shape)
{
    if (!shape)
        return paramErr;
    shape->m_Rectangles.clear();
    return noErr;
}

} // extern "C"
