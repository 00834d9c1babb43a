/*
 * Keeps the selection as an origin held here and a size held by the inner rectangle drawer, which
 * knows nothing of its position. Drawing shifts the surface by the origin, and redraw requests
 * from the inner drawer are shifted the same way before they go on to this drawer's listeners.
 */
#include "Zolva/Widgets/Pads/CGUIXYZoomSelectorGraphics.h"

#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
    : m_Forwarder(this, &CGUIXYZoomSelectorGraphics::OnRectangleRedraw)
{
    m_Rectangle.GetRedrawEvent().AddListener(m_Forwarder);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics()
{
    // m_Forwarder is destroyed before m_Rectangle, so it must leave the event first.
    m_Rectangle.GetRedrawEvent().RemoveListener(&m_Forwarder);
}

void CGUIXYZoomSelectorGraphics::OnRectangleRedraw(const Core::C2DRectangle& rectangle)
{
    GetRedrawNotify().Notify(Core::C2DRectangle(rectangle.GetX() + m_Origin.GetX(), rectangle.GetY() + m_Origin.GetY(),
                                               rectangle.GetWidth(), rectangle.GetHeight()));
}

void CGUIXYZoomSelectorGraphics::SetRectangle(const Core::C2DRectangle& rectangle)
{
    // Taken before the origin or size changes, or the old outline would stay on screen.
    const Core::C2DRectangle old = GetRectangle();
    const Core::C2DPoint origin = rectangle.GetPosition();
    const Core::C2DSize size = rectangle.GetSize();
    const bool moved = origin != m_Origin;
    const bool resized = size != m_Rectangle.GetSize();
    if (!moved && !resized)
        return;
    // Set before the resize, so that a redraw request sent by the rectangle is already shifted by
    // the new origin.
    m_Origin = origin;
    if (resized)
        m_Rectangle.SetSize(size);
    GetRedrawNotify().Notify(old);
    GetRedrawNotify().Notify(GetRectangle());
}

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetRectangle() const
{
    return Core::C2DRectangle(m_Origin, m_Rectangle.GetSize());
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    surface.SaveState();
    surface.Translate(Core::C2DVector(m_Origin.GetX(), m_Origin.GetY()));
    m_Rectangle.Draw(surface, updateRegion);
    surface.RestoreState();
}

bool CGUIXYZoomSelectorGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CGUIXYZoomSelectorGraphics::IsTransparent() const
{
    // Only an outline is drawn, so whatever lies below has to be painted too.
    return true;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
