#pragma once

#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Bitmaps/CPixelReservation.h"
#include "Zolva/Graphics/Drawers/EImageDrawMode.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Images/CImageCatalog.h"

#include <cstdint>
#include <memory>

namespace Zolva {
namespace Graphics {

class ISharedBitmap;
class ISharedImage;

// Shows one picture in its rectangle at its own size, tiled or stretched, and answers hit tests from the
// picture's mouse mask. A stretched picture is scaled once into a cache bitmap of the drawer's size, rebuilt
// lazily on the first draw after the picture changed or the drawer was resized; the cache counts in the pixel
// budget given (SetPixelBudget), and a cache the budget refuses is not made: the picture is then scaled straight
// onto the surface at every draw. A fresh drawer holds
// an empty alpha picture: it draws nothing, hits nowhere and is transparent. Setting the picture requests no
// redraw: the owner requests one or resizes the drawer. Owned by its widget; GUI thread only.
class CImageGraphics : public C2DGraphicsBase
{
public:
    CImageGraphics();

    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // Stretched: every point hits. Tiled: the mask at the point folded into the picture. Normal: the mask.
    bool HitTest(const Core::C2DPoint& point) const override;
    // True for an alpha picture.
    bool IsTransparent() const override;

    // The picture drawn opaque, with its mouse mask or none (both kept as new shares).
    void SetImage(const ISharedImage& image, const ISharedBitmap* mask);
    // The picture drawn with its alpha and a constant opacity (255 opaque).
    void SetAlphaImage(const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity);
    // Requests a redraw when the mode differs.
    void SetDrawMode(EImageDrawMode mode);
    EImageDrawMode GetDrawMode() const { return m_DrawMode; }
    Core::C2DSize GetImageSize() const;
    // Sizes the drawer to the picture.
    void SizeToImage();

    // Brings the stretch cache to the drawer's size and redraws the picture into it when the size changed or
    // the picture is new; otherwise does nothing. False, the cache emptied, when the pixel budget refuses a cache
    // of the drawer's size.
    bool UpdateStretchCache() const;
    // The budget the stretch cache counts in from now on (null: none).
    void SetPixelBudget(std::shared_ptr<IPixelBudget> budget);
    // Counts the stretch cache of the drawer's present size when the picture is stretched: true when it fits or
    // none is needed, false when the budget refuses it. Makes no cache.
    bool ReserveStretchCache() const;

private:
    void DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const;

    CImageCatalog m_Catalog;
    EImageDrawMode m_DrawMode;
    mutable CDIBBitmap m_StretchCache;
    mutable bool m_CacheStale;
    mutable CPixelReservation m_StretchReservation;
};

} // namespace Graphics
} // namespace Zolva
