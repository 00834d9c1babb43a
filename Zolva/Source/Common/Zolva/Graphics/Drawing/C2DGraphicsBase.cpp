/*
 * Keeps a drawer's size and passes on size changes and redraw requests. A request covers the size
 * held at that moment.
 */
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

#include "Zolva/Graphics/Drawing/ISimple2DRegion.h"

namespace Zolva {
namespace Graphics {

C2DGraphicsBase::C2DGraphicsBase() {}

C2DGraphicsBase::~C2DGraphicsBase() {}

I2DGraphics::RedrawEvent& C2DGraphicsBase::GetRedrawEvent()
{
    return m_RedrawEvent;
}

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
    if (size == m_Size)
        return;
    // Stored before the notification, so listeners that call GetSize get the new size.
    m_Size = size;
    m_SizeEvent.Notify();
}

Core::C2DSize C2DGraphicsBase::GetSize() const
{
    return m_Size;
}

Core::IEventProvider& C2DGraphicsBase::GetSizeEvent()
{
    return m_SizeEvent;
}

void C2DGraphicsBase::RequestRedraw()
{
    m_RedrawEvent.Notify(Core::C2DRectangle(0, 0, m_Size.GetWidth(), m_Size.GetHeight()));
}

// The region's bounds are returned unclipped. Without a region, a 40 × 20 drawer gives (0, 0, 40,
// 20).
Core::C2DRectangle C2DGraphicsBase::GetDrawArea(const ISimple2DRegion* updateRegion) const
{
    if (updateRegion)
        return updateRegion->GetBounds();
    return Core::C2DRectangle(Core::C2DPoint(0, 0), m_Size);
}

} // namespace Graphics
} // namespace Zolva
