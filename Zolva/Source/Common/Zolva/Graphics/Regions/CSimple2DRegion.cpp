/*
 * Keeps a region as one HIShape, turning integer rectangles into HIRect on the way in and shape
 * bounds back into integers on the way out. A null shape counts as an empty region: queries answer
 * with a default rectangle and changes do nothing. Intersecting, uniting and offsetting alter the
 * held shape in place, while Clone and GetIntersectionBounds build new shapes.
 */
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"

namespace Zolva {
namespace Graphics {

namespace {

HIRect ToRect(const Core::C2DRectangle& rectangle)
{
    return CGRectMake(rectangle.GetX(), rectangle.GetY(), rectangle.GetWidth(), rectangle.GetHeight());
}

Core::C2DRectangle BoundsOf(HIShapeRef shape)
{
    HIRect bounds;
    HIShapeGetBounds(shape, &bounds);
    // The origin is cut toward zero, but the extents are rounded by adding one half: a width of
    // 9.6 gives 10, and 9.4 gives 9.
    return Core::C2DRectangle(static_cast<int>(bounds.origin.x), static_cast<int>(bounds.origin.y),
                              static_cast<int>(bounds.size.width + 0.5), static_cast<int>(bounds.size.height + 0.5));
}

} // namespace

CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& rectangle) : m_Shape(nullptr), m_Owner(1)
{
    const HIRect rect = ToRect(rectangle);
    m_Shape = HIShapeCreateMutableWithRect(&rect);
}

CSimple2DRegion::CSimple2DRegion(HIMutableShapeRef shape, bool owner) : m_Shape(shape), m_Owner(owner ? 1 : 0) {}

CSimple2DRegion::~CSimple2DRegion()
{
    if (m_Shape && m_Owner)
        CFRelease(m_Shape);
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const
{
    return m_Shape ? BoundsOf(m_Shape) : Core::C2DRectangle();
}

bool CSimple2DRegion::IsEmpty() const
{
    return !m_Shape || HIShapeIsEmpty(m_Shape);
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    if (!m_Shape)
        return new CSimple2DRegion(Core::C2DRectangle());
    // The copy belongs to the clone even when this region only borrows its shape.
    return new CSimple2DRegion(HIShapeCreateMutableCopy(m_Shape), true);
}

void CSimple2DRegion::IntersectWithRectangle(const Core::C2DRectangle& rectangle)
{
    if (!m_Shape)
        return;
    const HIRect rect = ToRect(rectangle);
    HIShapeRef other = HIShapeCreateWithRect(&rect);
    HIShapeIntersect(m_Shape, other, m_Shape);
    CFRelease(other);
}

void CSimple2DRegion::Offset(const Core::C2DVector& offset)
{
    if (m_Shape)
        HIShapeOffset(m_Shape, offset.GetDX(), offset.GetDY());
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(const Core::C2DRectangle& rectangle) const
{
    if (!m_Shape)
        return Core::C2DRectangle();
    const HIRect rect = ToRect(rectangle);
    // This temporary shape is both operand and result, so the region's own shape stays unchanged
    // in this const method.
    HIMutableShapeRef intersection = HIShapeCreateMutableWithRect(&rect);
    HIShapeIntersect(m_Shape, intersection, intersection);
    const Core::C2DRectangle bounds = BoundsOf(intersection);
    CFRelease(intersection);
    return bounds;
}

void CSimple2DRegion::UnionWithRectangle(const Core::C2DRectangle& rectangle)
{
    if (!m_Shape)
        return;
    const HIRect rect = ToRect(rectangle);
    HIShapeUnionWithRect(m_Shape, &rect);
}

} // namespace Graphics
} // namespace Zolva
