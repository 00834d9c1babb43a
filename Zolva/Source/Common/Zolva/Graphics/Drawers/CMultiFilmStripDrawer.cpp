/*
 * Shows one frame by shifting coordinates into the strip selected by the image index. Draw and
 * HitTest both add GetFrameOffset, so the tested pixels match the drawn ones. The offset follows
 * from the strip's length and the frame count, so changing either moves the frame without further
 * bookkeeping.
 */
#include "Zolva/Graphics/Drawers/CMultiFilmStripDrawer.h"

#include <cstdint>

namespace Zolva {
namespace Graphics {

CMultiFilmStripDrawer::CMultiFilmStripDrawer()
    : m_Catalog(0), m_FrameCount(1), m_Vertical(true), m_ImageIndex(0), m_FrameIndex(0)
{
}

Core::C2DVector CMultiFilmStripDrawer::GetFrameOffset() const
{
    const Core::C2DSize strip = m_Catalog.GetImageSize(m_ImageIndex);
    const int64_t length = m_Vertical ? strip.GetHeight() : strip.GetWidth();
    // Multiplying first, in 64 bits, avoids overflow and rounds once: length 101 with 3 frames
    // puts frame 2 at 67, where dividing first would give 66.
    const int offset = static_cast<int>(length * m_FrameIndex / GetEffectiveFrameCount());
    return m_Vertical ? Core::C2DVector(0, offset) : Core::C2DVector(offset, 0);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    const Core::C2DRectangle area = GetDrawArea(updateRegion);
    Core::C2DRectangle source = area;
    source.Offset(GetFrameOffset());
    m_Catalog.DrawElementPart(m_ImageIndex, surface, source, area.GetPosition());
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point) const
{
    Core::C2DPoint framePoint = point;
    framePoint += GetFrameOffset();
    return m_Catalog.HitTest(m_ImageIndex, framePoint);
}

bool CMultiFilmStripDrawer::IsTransparent() const
{
    return m_Catalog.IsTransparent(m_ImageIndex);
}

void CMultiFilmStripDrawer::SetImageIndex(int index)
{
    if (index == m_ImageIndex)
        return;
    // The comparison needs the old index, so it must come before the assignment.
    const bool sameImage = m_Catalog.IsSameImage(m_ImageIndex, index);
    m_ImageIndex = index;
    if (!sameImage)
        RequestRedraw();
}

void CMultiFilmStripDrawer::SetFrameIndex(int index)
{
    SetAndRedraw(m_FrameIndex, index);
}

void CMultiFilmStripDrawer::FitSize()
{
    // A largest strip of 64 x 640 with 10 vertical frames gives a drawer of 64 x 64.
    const Core::C2DSize largest = m_Catalog.GetMaxImageSize();
    const int count = GetEffectiveFrameCount();
    if (m_Vertical)
        SetSize(Core::C2DSize(largest.GetWidth(), largest.GetHeight() / count));
    else
        SetSize(Core::C2DSize(largest.GetWidth() / count, largest.GetHeight()));
}

} // namespace Graphics
} // namespace Zolva
