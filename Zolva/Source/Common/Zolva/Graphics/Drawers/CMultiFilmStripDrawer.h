#pragma once

#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Images/CDynamicImageCatalog.h"

namespace Zolva {
namespace Graphics {

// Shows one frame of a film strip (knobs, animated controls): the catalog holds one strip per widget state, each
// made of frames of equal size stacked top to bottom (vertical) or left to right. Frame count and direction are
// plain settings of the owner and request no redraw; a frame count below 1 counts as 1. Owned by its widget; GUI
// thread only.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
    CMultiFilmStripDrawer();

    // The current frame's part under the update region's bounds (or the whole rectangle), at the same place.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // The current strip's hit test at the point moved into the current frame.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Stores a different strip index; requests a redraw unless both slots hold the same native picture.
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_ImageIndex; }
    // Requests a redraw when the frame differs.
    void SetFrameIndex(int index);
    int GetFrameIndex() const { return m_FrameIndex; }

    void SetFrameCount(int count) { m_FrameCount = count; }
    int GetFrameCount() const { return m_FrameCount; }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    bool IsVertical() const { return m_Vertical; }

    // Sizes the drawer to one frame of the largest strip (sizes divided with truncation).
    void FitSize();

    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_Catalog; }

private:
    int GetEffectiveFrameCount() const { return m_FrameCount < 1 ? 1 : m_FrameCount; }
    // Where the current frame starts in the current strip.
    Core::C2DVector GetFrameOffset() const;

    CDynamicImageCatalog m_Catalog;
    int m_FrameCount;
    bool m_Vertical;
    int m_ImageIndex;
    int m_FrameIndex;
};

} // namespace Graphics
} // namespace Zolva
