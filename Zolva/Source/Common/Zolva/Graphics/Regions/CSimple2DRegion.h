#pragma once

#include "Zolva/Graphics/Drawing/ISimple2DRegion.h"

#include <Carbon/HIShape.h>

namespace Zolva {
namespace Graphics {

// A region over a native mutable shape. The widget paint code starts from the rectangle (0, 0, 0, 0), which is
// empty, and unites every rectangle being drawn into it.
class CSimple2DRegion : public ISimple2DRegion
{
public:
    // A new owned shape of the rectangle.
    explicit CSimple2DRegion(const Core::C2DRectangle& rectangle);
    // Adopts the shape (possibly null); with owner set, destruction releases it.
    CSimple2DRegion(HIMutableShapeRef shape, bool owner);
    ~CSimple2DRegion() override;

    CSimple2DRegion(const CSimple2DRegion&) = delete;
    CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;

    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void IntersectWithRectangle(const Core::C2DRectangle& rectangle) override;
    void Offset(const Core::C2DVector& offset) override;
    Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const override;
    void UnionWithRectangle(const Core::C2DRectangle& rectangle) override;

    HIMutableShapeRef GetNativeShape() const { return m_Shape; }

private:
    HIMutableShapeRef m_Shape;
    int m_Owner;
};

} // namespace Graphics
} // namespace Zolva
