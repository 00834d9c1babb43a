/*
 * Draws the picture in slot 0 of a one-element catalog, by a path chosen from the draw mode.
 * Normal and tiled drawing take parts straight from the catalog, while stretched drawing copies
 * from a scaled cache. UpdateStretchCache keeps that cache in step with the drawer's size and the
 * stale flag, and reserves its pixels before allocating them. The cache, flag and reservation are
 * mutable because const calls, hit tests among them, may refresh them.
 */
#include "Zolva/Graphics/Drawers/CImageGraphics.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Images/CSharedImage.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Zolva {
namespace Graphics {

CImageGraphics::CImageGraphics()
    : m_Catalog(1), m_DrawMode(ImageDrawModeNormal), m_StretchCache(Core::C2DSize(0, 0), 32), m_CacheStale(false)
{
    const CSharedImage none(static_cast<CGImageRef>(nullptr));
    m_Catalog.SetAlphaImage(0, none, nullptr, 255);
}

// The cache is marked stale in every draw mode, so a later switch to stretching cannot show the
// previous picture.
void CImageGraphics::SetImage(const ISharedImage& image, const ISharedBitmap* mask)
{
    m_Catalog.SetNormalImage(0, image, mask);
    m_CacheStale = true;
}

void CImageGraphics::SetAlphaImage(const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity)
{
    m_Catalog.SetAlphaImage(0, image, mask, opacity);
    m_CacheStale = true;
}

void CImageGraphics::SetDrawMode(EImageDrawMode mode)
{
    SetAndRedraw(m_DrawMode, mode);
}

Core::C2DSize CImageGraphics::GetImageSize() const
{
    return m_Catalog.GetImageSize(0);
}

void CImageGraphics::SizeToImage()
{
    SetSize(GetImageSize());
}

bool CImageGraphics::IsTransparent() const
{
    return m_Catalog.IsTransparent(0);
}

namespace {

// Widens each side before multiplying: 70000 x 70000 is 4,900,000,000, too large for a 32-bit int.
// An empty or negative side counts as no pixels.
unsigned long long PixelsOf(const Core::C2DSize& size)
{
    return size.GetWidth() > 0 && size.GetHeight() > 0
               ? static_cast<unsigned long long>(size.GetWidth()) * static_cast<unsigned long long>(size.GetHeight())
               : 0;
}

} // namespace

void CImageGraphics::SetPixelBudget(std::shared_ptr<IPixelBudget> budget)
{
    m_StretchReservation.SetBudget(std::move(budget));
    // A cache that already exists must be counted in the new budget too; if it does not fit, it is
    // dropped and its count released.
    if (!m_StretchReservation.Reserve(PixelsOf(m_StretchCache.GetSize())))
    {
        ReallocateBitmap(m_StretchCache, Core::C2DSize(0, 0));
        m_StretchReservation.Release();
    }
}

bool CImageGraphics::ReserveStretchCache() const
{
    // Other modes succeed without touching the reservation. When stretched, the count may precede
    // the cache, which UpdateStretchCache makes later.
    return m_DrawMode != ImageDrawModeStretch || m_StretchReservation.Reserve(PixelsOf(GetSize()));
}

bool CImageGraphics::UpdateStretchCache() const
{
    const Core::C2DSize size = GetSize();
    if (m_StretchCache.GetSize() != size)
    {
        // Reserving comes before allocating, so a refused size is never allocated. A refusal keeps
        // the earlier count, hence the explicit release once the old cache is emptied.
        if (!m_StretchReservation.Reserve(PixelsOf(size)))
        {
            ReallocateBitmap(m_StretchCache, Core::C2DSize(0, 0));
            m_StretchReservation.Release();
            return false;
        }
        ReallocateBitmap(m_StretchCache, size);
        m_CacheStale = true;
    }
    else if (!m_CacheStale)
        return true;
    else
        m_StretchCache.Clear(); // a new picture must not show the old one through its translucent pixels
    std::unique_ptr<IDrawSurface> surface(m_StretchCache.GetSurface());
    if (surface)
    {
        const ISharedImage* image = m_Catalog.GetElementImage(0);
        const Core::C2DRectangle source(Core::C2DPoint(0, 0), image->GetSize());
        surface->DrawImageStretched(*image, source, Core::C2DRectangle(Core::C2DPoint(0, 0), m_StretchCache.GetSize()));
    }
    m_CacheStale = false;
    return true;
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    const Core::C2DRectangle area = GetDrawArea(updateRegion);
    switch (m_DrawMode)
    {
    case ImageDrawModeStretch:
        if (!UpdateStretchCache())
        {
            // Past the pixel budget: scaled straight onto the surface, within the area.
            const ISharedImage* image = m_Catalog.GetElementImage(0);
            // The whole picture is mapped to the whole drawer and only clipped to the area, so the
            // scale stays the same for every update region. Restoring the state keeps the clip
            // from affecting later drawing.
            surface.SaveState();
            surface.ClipToRectangle(area);
            surface.DrawImageStretched(*image, Core::C2DRectangle(Core::C2DPoint(0, 0), image->GetSize()),
                                       Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize()));
            surface.RestoreState();
        }
        else if (m_Catalog.IsTransparent(0))
            surface.DrawBitmap(m_StretchCache, area.GetPosition(), area.GetPosition(), area.GetSize(), 255);
        else
            surface.DrawBitmap(m_StretchCache, area.GetPosition(), area.GetPosition(), area.GetSize());
        break;
    case ImageDrawModeRepeat:
        DrawTiles(surface, area);
        break;
    default:
        // Picture and drawer share an origin here, so the area serves as both source and
        // destination.
        m_Catalog.DrawElementPart(0, surface, area, area.GetPosition());
        break;
    }
}

// Walks the area tile by tile, with a partial first and last tile where needed. For a picture 10
// wide and an area at x = 25 of width 12, it draws 5 columns from source 5 at x = 25, then 7 from
// source 0 at x = 30.
void CImageGraphics::DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const
{
    const Core::C2DSize picture = GetImageSize();
    const int w = picture.GetWidth(), h = picture.GetHeight();
    // An empty picture would make the remainders below divide by zero, and the loops would never
    // advance.
    if (w == 0 || h == 0)
        return;
    int sy = area.GetY() % h;
    int rowHeight = std::min(h - sy, area.GetHeight());
    int destinationY = area.GetY();
    int remainingHeight = area.GetHeight();
    while (remainingHeight > 0)
    {
        int sourceX = area.GetX() % w;
        int columnWidth = std::min(w - sourceX, area.GetWidth());
        int destinationX = area.GetX();
        int remainingWidth = area.GetWidth();
        while (remainingWidth > 0)
        {
            m_Catalog.DrawElementPart(0, surface, Core::C2DRectangle(sourceX, sy, columnWidth, rowHeight),
                                      Core::C2DPoint(destinationX, destinationY));
            remainingWidth -= columnWidth;
            destinationX += columnWidth;
            // After the first column, tiles start at the picture's left edge; the row start is
            // reset likewise below.
            sourceX = 0;
            columnWidth = std::min(w, remainingWidth);
        }
        remainingHeight -= rowHeight;
        destinationY += rowHeight;
        sy = 0;
        rowHeight = std::min(h, remainingHeight);
    }
}

bool CImageGraphics::HitTest(const Core::C2DPoint& point) const
{
    switch (m_DrawMode)
    {
    case ImageDrawModeStretch:
        // Refreshes the cache as a side effect; the result is ignored because the point hits even
        // when the budget refuses.
        UpdateStretchCache();
        return true;
    case ImageDrawModeRepeat:
    {
        const Core::C2DSize picture = GetImageSize();
        if (picture.GetWidth() == 0 || picture.GetHeight() == 0)
            return false;
        // For a 10 x 10 picture, the point (25, 13) is tested at (5, 3).
        return m_Catalog.HitTest(
            0, Core::C2DPoint(point.GetX() % picture.GetWidth(), point.GetY() % picture.GetHeight()));
    }
    default:
        return m_Catalog.HitTest(0, point);
    }
}

} // namespace Graphics
} // namespace Zolva
