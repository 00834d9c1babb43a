#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Events/TIArgEventProvider.h"
#include "Zolva/Graphics/Drawing/I2DDrawer.h"
#include "Zolva/Graphics/Drawing/I2DSize.h"

namespace Zolva {
namespace Graphics {

// A drawer: everything shown on screen is one. Owned by widgets and light widgets; used on the GUI thread.
class I2DGraphics : public I2DDrawer, public virtual I2DSize
{
public:
    typedef Core::TIArgEventProvider<const Core::C2DRectangle&> RedrawEvent;

    // Notified with the rectangle, in drawer coordinates, that must be redrawn: every setter that changes what is
    // drawn notifies it with the whole rectangle, only when the value changed.
    virtual RedrawEvent& GetRedrawEvent() = 0;
    // True when the drawer may leave pixels of its rectangle uncovered or translucent, so that its owner must
    // draw what lies behind it first.
    virtual bool IsTransparent() const = 0;
};

} // namespace Graphics
} // namespace Zolva
