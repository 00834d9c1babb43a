/*
 * Draws one whole picture from a catalog, chosen by the image index, at its own size. Drawing, hit
 * testing and transparency all use that index, so they change together.
 */
#include "Zolva/Graphics/Drawers/CMultiImageDrawer.h"

namespace Zolva {
namespace Graphics {

CMultiImageDrawer::CMultiImageDrawer() : m_Catalog(0), m_ImageIndex(0) {}

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    const Core::C2DRectangle area = GetDrawArea(updateRegion);
    m_Catalog.DrawElementPart(m_ImageIndex, surface, area, area.GetPosition());
}

bool CMultiImageDrawer::HitTest(const Core::C2DPoint& point) const
{
    return m_Catalog.HitTest(m_ImageIndex, point);
}

bool CMultiImageDrawer::IsTransparent() const
{
    return m_Catalog.IsTransparent(m_ImageIndex);
}

void CMultiImageDrawer::SetImageIndex(int index)
{
    // Any different index requests a redraw, even when both slots hold the same picture.
    SetAndRedraw(m_ImageIndex, index);
}

Core::C2DSize CMultiImageDrawer::GetMaxImageSize() const
{
    return m_Catalog.GetMaxImageSize();
}

void CMultiImageDrawer::FitSize()
{
    SetSize(GetMaxImageSize());
}

} // namespace Graphics
} // namespace Zolva
