#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

namespace Zolva {
namespace Graphics {

// An update region: the pixels that need repainting, in the coordinates of whoever receives it. Short-lived,
// owned by its creator, used on the GUI thread. A region without a shape is empty and ignores changes.
class ISimple2DRegion
{
public:
    // The bounding box (positions truncated, sizes rounded); (0, 0, 0, 0) without a shape.
    virtual Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;
    // A new independent region (caller owns).
    virtual ISimple2DRegion* Clone() const = 0;
    virtual void IntersectWithRectangle(const Core::C2DRectangle& rectangle) = 0;
    virtual void Offset(const Core::C2DVector& offset) = 0;
    // The bounds of the intersection with the rectangle; the region itself is unchanged.
    virtual Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const = 0;
    virtual ~ISimple2DRegion() {}
    virtual void UnionWithRectangle(const Core::C2DRectangle& rectangle) = 0;
};

} // namespace Graphics
} // namespace Zolva
