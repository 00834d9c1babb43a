/*
 * Builds a resizable frame from nine pictures, each kept in its own image drawer with a position
 * beside it. Setting a picture only stores it and asks for a redraw, while a resize works out
 * positions and sizes from the pictures' natural sizes. Drawing, hit testing and GetPartRectangle
 * all read that stored layout, so they follow a new picture only after the next SetSize.
 */
#include "Zolva/Graphics/GUIWidgets/CImageGroupBoxGraphics.h"

#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <algorithm>

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The member and the stretched parts start with the same mode, so GetDrawMode is right before the
// first SetDrawMode. Nothing is laid out yet.
CImageGroupBoxGraphics::CImageGroupBoxGraphics() : m_DrawMode(Graphics::ImageDrawModeRepeat)
{
    for (int part = 0; part < PartCount; ++part)
        if (IsStretchedPart(part))
            m_Parts[part].SetDrawMode(Graphics::ImageDrawModeRepeat);
}

bool CImageGroupBoxGraphics::IsStretchedPart(int part)
{
    return part == PartTop || part == PartLeft || part == PartCenter || part == PartRight || part == PartBottom;
}

void CImageGroupBoxGraphics::SetImage(int part, const Graphics::ISharedImage& image,
                                      const Graphics::ISharedBitmap* mask)
{
    if (!IsValidPart(part))
        return;
    m_Parts[part].SetImage(image, mask);
    RequestRedraw();
}

void CImageGroupBoxGraphics::SetAlphaImage(int part, const Graphics::ISharedImage& image,
                                           const Graphics::ISharedBitmap* mask, uint8_t opacity)
{
    if (!IsValidPart(part))
        return;
    m_Parts[part].SetAlphaImage(image, mask, opacity);
    RequestRedraw();
}

void CImageGroupBoxGraphics::SetDrawMode(int mode)
{
    // The mode goes to the parts even when it is unchanged; the old value is kept only to decide
    // on the redraw.
    const int previous = m_DrawMode;
    m_DrawMode = mode;
    for (int part = 0; part < PartCount; ++part)
        if (IsStretchedPart(part))
            m_Parts[part].SetDrawMode(static_cast<Graphics::EImageDrawMode>(mode));
    if (mode != previous)
        RequestRedraw();
}

void CImageGroupBoxGraphics::SetSize(const Core::C2DSize& size)
{
    // The base must hold the new size first, because LayOut reads it back through GetSize. An
    // equal size is not skipped, so setting the current size again takes in pictures changed
    // since.
    C2DGraphicsBase::SetSize(Core::C2DSize(std::max(0, size.GetWidth()), std::max(0, size.GetHeight())));
    LayOut();
}

void CImageGroupBoxGraphics::LayOut()
{
    const int W = GetSize().GetWidth(), H = GetSize().GetHeight();
    int w[PartCount], h[PartCount];
    for (int part = 0; part < PartCount; ++part)
    {
        const Core::C2DSize natural = m_Parts[part].GetImageSize();
        w[part] = natural.GetWidth();
        h[part] = natural.GetHeight();
        m_Parts[part].SetSize(natural);
    }
    // Positions are taken from the far edge for the right column and bottom row. In a box 15 wide
    // with corners 10 wide, the top right corner starts at x 5 and overlaps the top left one.
    m_Positions[PartTopLeft] = Core::C2DPoint(0, 0);
    m_Positions[PartTop] = Core::C2DPoint(w[0], 0);
    m_Positions[PartTopRight] = Core::C2DPoint(W - w[2], 0);
    m_Positions[PartLeft] = Core::C2DPoint(0, h[0]);
    m_Positions[PartCenter] = Core::C2DPoint(w[3], h[1]);
    m_Positions[PartRight] = Core::C2DPoint(W - w[5], h[2]);
    m_Positions[PartBottomLeft] = Core::C2DPoint(0, H - h[6]);
    m_Positions[PartBottom] = Core::C2DPoint(w[6], H - h[7]);
    m_Positions[PartBottomRight] = Core::C2DPoint(W - w[8], H - h[8]);
    // Each stretched part takes what its two neighbours leave: 100 wide with corners of 10 and 10
    // gives the top edge 80. When the neighbours need more than the box has, the result is held at
    // 0 instead of going negative. The natural sizes read here are not among those overwritten.
    w[PartTop] = std::max(0, W - w[0] - w[2]);
    h[PartLeft] = std::max(0, H - h[0] - h[6]);
    w[PartCenter] = std::max(0, W - w[3] - w[5]);
    h[PartCenter] = std::max(0, H - h[1] - h[7]);
    h[PartRight] = std::max(0, H - h[2] - h[8]);
    w[PartBottom] = std::max(0, W - w[6] - w[8]);
    for (int part = 0; part < PartCount; ++part)
        m_Parts[part].SetSize(Core::C2DSize(w[part], h[part]));
}

Core::C2DRectangle CImageGroupBoxGraphics::GetPartRectangle(int part) const
{
    // The index is not checked, so callers must pass 0 to 8.
    return Core::C2DRectangle(m_Positions[part], m_Parts[part].GetSize());
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    const Core::C2DRectangle area = GetDrawArea(updateRegion);
    for (int part = 0; part < PartCount; ++part)
    {
        // Cuts the draw area to the part, then moves the cut into the part's own coordinates. For
        // a part at x 10, a cut from 10 to 30 becomes 0 to 20.
        Core::C2DRectangle cut = area.GetIntersection(GetPartRectangle(part));
        if (cut.IsEmpty())
            continue;
        const Core::C2DPoint& position = m_Positions[part];
        cut.Offset(Core::C2DVector(-position.GetX(), -position.GetY()));
        Graphics::CSimple2DRegion partRegion(cut);
        surface.Translate(Core::C2DVector(position.GetX(), position.GetY()));
        m_Parts[part].Draw(surface, &partRegion);
        // Undoes the shift above, so that the next part starts again from the box's origin.
        surface.Translate(Core::C2DVector(-position.GetX(), -position.GetY()));
    }
}

bool CImageGroupBoxGraphics::HitTest(const Core::C2DPoint& point) const
{
    for (int part = 0; part < PartCount; ++part)
    {
        // Tiled and stretched parts hit wherever they are asked: only points inside
        // a part's rectangle are its.
        const Core::C2DRectangle rectangle = GetPartRectangle(part);
        // Right and bottom edges are exclusive, so a point on a shared border belongs to one
        // neighbour only and a part of zero size contains no point.
        if (point.GetX() < rectangle.GetX() || point.GetX() >= rectangle.GetRight() ||
            point.GetY() < rectangle.GetY() || point.GetY() >= rectangle.GetBottom())
            continue;
        const Core::C2DPoint inside(point.GetX() - rectangle.GetX(), point.GetY() - rectangle.GetY());
        if (m_Parts[part].HitTest(inside))
            return true;
    }
    return false;
}

bool CImageGroupBoxGraphics::IsTransparent() const
{
    // A single transparent part decides at once. Otherwise a mix of present and absent pictures
    // counts as transparent, as with eight border pictures and no centre. The exception is a
    // centre on its own, which is laid out over the whole box because its neighbours take no
    // space.
    bool anyEmpty = false, anyFull = false, onlyCenterFull = true;
    for (int part = 0; part < PartCount; ++part)
    {
        if (m_Parts[part].IsTransparent())
            return true;
        const Core::C2DSize natural = m_Parts[part].GetImageSize();
        const bool empty = natural.GetWidth() == 0 || natural.GetHeight() == 0;
        anyEmpty = anyEmpty || empty;
        anyFull = anyFull || !empty;
        if (!empty && part != PartCenter)
            onlyCenterFull = false;
    }
    return anyEmpty && anyFull && !onlyCenterFull;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
