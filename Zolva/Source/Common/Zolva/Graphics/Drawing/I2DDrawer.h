#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"

namespace Zolva {
namespace Graphics {

class IDrawSurface;
class ISimple2DRegion;

// The drawing half of a drawer. Called on the GUI thread only.
class I2DDrawer
{
public:
    // Draws with the top-left corner at the surface origin. The update region is in the drawer's coordinates;
    // drawers draw its bounds, or their whole rectangle when it is null.
    virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) = 0;
    // Whether the point, in the drawer's coordinates, hits the drawer.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    virtual ~I2DDrawer() {}
};

} // namespace Graphics
} // namespace Zolva
