#pragma once

#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Images/CDynamicImageCatalog.h"

namespace Zolva {
namespace Graphics {

// Shows one picture of its catalog (a button's state images), 1:1 from the drawer's origin. The owner sets the
// catalog's slot count and pictures; the catalog starts without slots. Owned by its widget; GUI thread only.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    CMultiImageDrawer();

    // The current picture's part under the update region's bounds (or the whole rectangle), at the same place.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // The current picture's mouse mask, or its rectangle.
    bool HitTest(const Core::C2DPoint& point) const override;
    // True for an alpha picture, an empty slot or an index past the catalog.
    bool IsTransparent() const override;

    // Requests a redraw when the index differs.
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_ImageIndex; }

    // The largest width and the largest height over the catalog's pictures.
    Core::C2DSize GetMaxImageSize() const;
    // Sizes the drawer to GetMaxImageSize.
    void FitSize();

    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_Catalog; }

private:
    CDynamicImageCatalog m_Catalog;
    int m_ImageIndex;
};

} // namespace Graphics
} // namespace Zolva
