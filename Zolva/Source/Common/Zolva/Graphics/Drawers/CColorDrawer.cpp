/*
 * Paints the part of the rectangle to be updated in the stored colour and reports itself opaque.
 * The hit-test answer is the constructor's flag, whatever the point.
 */
#include "Zolva/Graphics/Drawers/CColorDrawer.h"

#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

CColorDrawer::CColorDrawer(const Core::CRGBColor& color, bool hitTestAnswer)
    : m_Color(color), m_HitTestAnswer(hitTestAnswer)
{
}

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    // The fill colour must be set before the fill and stays set on the surface.
    surface.SetFillColor(m_Color);
    surface.FillRectangle(GetDrawArea(updateRegion));
}

bool CColorDrawer::HitTest(const Core::C2DPoint& point) const
{
    (void)point;
    return m_HitTestAnswer;
}

bool CColorDrawer::IsTransparent() const
{
    return false;
}

void CColorDrawer::SetColor(const Core::CRGBColor& color)
{
    SetAndRedraw(m_Color, color);
}

} // namespace Graphics
} // namespace Zolva
