/*
 * Outlines the drawer's own rectangle with a pen set up from the stored colour and style at each
 * draw. The setters change those two fields through the base class, which requests the redraw.
 */
#include "Zolva/Graphics/Drawers/C2DRectangleGraphics.h"

#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

C2DRectangleGraphics::C2DRectangleGraphics() : m_Color(255, 255, 255), m_PenStyle(0)
{
}

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    (void)updateRegion;
    const Core::C2DSize size = GetSize();
    // Both sides must be zero to skip drawing; a 0 x 5 rectangle still goes to the surface.
    if (size.GetWidth() == 0 && size.GetHeight() == 0)
        return;
    // These settings stay on the surface afterwards, because no state is saved or restored here.
    surface.SetTransparentMode(true);
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    surface.DrawRectangle(Core::C2DRectangle(0, 0, size.GetWidth(), size.GetHeight()));
}

bool C2DRectangleGraphics::HitTest(const Core::C2DPoint& point) const
{
    (void)point;
    return false;
}

bool C2DRectangleGraphics::IsTransparent() const
{
    return true;
}

void C2DRectangleGraphics::SetColor(const Core::CRGBColor& color)
{
    SetAndRedraw(m_Color, color);
}

void C2DRectangleGraphics::SetPenStyle(int penStyle)
{
    SetAndRedraw(m_PenStyle, penStyle);
}

} // namespace Graphics
} // namespace Zolva
