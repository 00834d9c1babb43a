#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

namespace Zolva {
namespace Graphics {

// Fills its rectangle with one opaque colour (the backgrounds behind skin elements and in dialogs). Its hit-test
// answer is fixed at construction and holds for every point. Owned by its widget; GUI thread only.
class CColorDrawer : public C2DGraphicsBase
{
public:
    CColorDrawer(const Core::CRGBColor& color, bool hitTestAnswer);

    // Fills the update region's bounds, or the whole rectangle.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Requests a redraw when the colour differs.
    void SetColor(const Core::CRGBColor& color);
    Core::CRGBColor GetColor() const { return m_Color; }

private:
    Core::CRGBColor m_Color;
    bool m_HitTestAnswer;
};

} // namespace Graphics
} // namespace Zolva
