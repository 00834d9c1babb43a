#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

namespace Zolva {
namespace Graphics {

// Strokes the outline of its own rectangle in one colour and pen style (the selection rectangle of the XY zoom
// selector while the user drags). Transparent and never hit by the mouse. Owned by its widget; GUI thread only.
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    // White, solid pen (style 0), size 0 x 0.
    C2DRectangleGraphics();

    // Strokes (0, 0, width, height) through the pixels (0, 0) to (width - 1, height - 1); nothing for 0 x 0.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Each requests a redraw of the whole rectangle only when the value differs.
    void SetColor(const Core::CRGBColor& color);
    void SetPenStyle(int penStyle);

    Core::CRGBColor GetColor() const { return m_Color; }
    int GetPenStyle() const { return m_PenStyle; }

private:
    Core::CRGBColor m_Color;
    int m_PenStyle;
};

} // namespace Graphics
} // namespace Zolva
