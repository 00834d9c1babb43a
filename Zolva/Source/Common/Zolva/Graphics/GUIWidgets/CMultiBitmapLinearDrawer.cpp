/*
 * Shows a level by cutting two equally placed pictures, one filled and one empty, at a seam
 * computed from the position. Drawing splits the drawer into two margins and two track pieces, and
 * the image index picks the same slot in both catalogs. The setters only store values and request
 * redraws; the position is held to its range when it is used.
 */
#include "Zolva/Graphics/GUIWidgets/CMultiBitmapLinearDrawer.h"

#include "Zolva/Core/Math/HoldToUnit.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

namespace {

// The pixels of the length up to the position, which is held to 0 ... 1 first.
int Scale(int length, float position)
{
    // Adding 0.5 before the cast rounds to the nearest pixel: a length of 101 at 0.5 gives 50.5
    // and so 51.
    return static_cast<int>(static_cast<float>(length) * Zolva::Math::HoldToUnit(position) + 0.5f);
}

} // namespace

CMultiBitmapLinearDrawer::CMultiBitmapLinearDrawer()
    : m_EmptyCatalog(0), m_FilledCatalog(0), m_Position(0.0f), m_ImageIndex(0), m_Reversed(false),
      m_Horizontal(false), m_MarginBefore(0), m_MarginAfter(0)
{
}

void CMultiBitmapLinearDrawer::DrawPiece(const Graphics::CImageCatalog& catalog, Graphics::IDrawSurface& surface,
                                         const Core::C2DRectangle& piece) const
{
    // The piece's own position is also the offset into the picture, so a change of level moves the
    // seam and not the picture.
    catalog.DrawElementPart(m_ImageIndex, surface, piece, piece.GetPosition());
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    (void)updateRegion;
    // Reversing swaps only these references; the catalogs keep their contents.
    const Graphics::CImageCatalog& filled = m_Reversed ? m_EmptyCatalog : m_FilledCatalog;
    const Graphics::CImageCatalog& empty = m_Reversed ? m_FilledCatalog : m_EmptyCatalog;
    const int width = GetSize().GetWidth(), height = GetSize().GetHeight();
    const int before = m_MarginBefore, after = m_MarginAfter;
    const float position = Zolva::Math::HoldToUnit(m_Position);
    // Exact comparison works because the position was held first: -0.2 has become 0 and 1.5 has
    // become 1.
    const bool atStart = position == 0.0f, atEnd = position == 1.0f;
    if (m_Horizontal)
    {
        // With width 120, margins of 10 and position 0.25, the track is 100 and the fill 25. The
        // filled picture covers 0 to 35 and the empty one 35 to 120. Using track minus fill for
        // the rest leaves no gap from rounding.
        const int track = width - before - after;
        const int fill = Scale(track, position);
        DrawPiece(atStart ? empty : filled, surface, Core::C2DRectangle(0, 0, before, height));
        DrawPiece(filled, surface, Core::C2DRectangle(before, 0, fill, height));
        DrawPiece(empty, surface, Core::C2DRectangle(before + fill, 0, track - fill, height));
        DrawPiece(atEnd ? filled : empty, surface, Core::C2DRectangle(width - after, 0, after, height));
    }
    else
    {
        // The vertical case runs upwards, so the margin after the track lies at the top and the
        // one before it at the bottom. With the same numbers as a height, the seam is at 10 + 100
        // - 25 = 85.
        const int track = height - before - after;
        const int fill = Scale(track, position);
        DrawPiece(atEnd ? filled : empty, surface, Core::C2DRectangle(0, 0, width, after));
        DrawPiece(empty, surface, Core::C2DRectangle(0, after, width, track - fill));
        DrawPiece(filled, surface, Core::C2DRectangle(0, after + track - fill, width, fill));
        DrawPiece(atStart ? empty : filled, surface, Core::C2DRectangle(0, height - before, width, before));
    }
}

bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point) const
{
    const Core::C2DSize picture = m_EmptyCatalog.GetImageSize(m_ImageIndex);
    bool inFilled;
    if (m_Horizontal)
        inFilled = point.GetX() < Scale(picture.GetWidth(), m_Position);
    else
        inFilled = point.GetY() >= picture.GetHeight() - Scale(picture.GetHeight(), m_Position);
    return (inFilled ? m_FilledCatalog : m_EmptyCatalog).HitTest(m_ImageIndex, point);
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    // Both pictures are asked whatever the position, since either can show as the level moves.
    return m_EmptyCatalog.IsTransparent(m_ImageIndex) || m_FilledCatalog.IsTransparent(m_ImageIndex);
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
    SetAndRedraw(m_Horizontal, horizontal);
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int margin)
{
    SetAndRedraw(m_MarginBefore, margin);
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int margin)
{
    SetAndRedraw(m_MarginAfter, margin);
}

void CMultiBitmapLinearDrawer::SetPosition(float position)
{
    // The raw value is compared, so going from 1.5 to 2 requests a redraw although both draw as
    // full.
    SetAndRedraw(m_Position, position);
}

void CMultiBitmapLinearDrawer::SetImageIndex(int index)
{
    SetAndRedraw(m_ImageIndex, index);
}

void CMultiBitmapLinearDrawer::SetReversed(bool reversed)
{
    SetAndRedraw(m_Reversed, reversed);
}

Core::C2DSize CMultiBitmapLinearDrawer::GetRequiredSize() const
{
    const Core::C2DSize empty = m_EmptyCatalog.GetMaxImageSize();
    const Core::C2DSize filled = m_FilledCatalog.GetMaxImageSize();
    // Width and height are chosen separately: 40 by 10 and 20 by 30 give 40 by 30, which may match
    // neither picture.
    return Core::C2DSize(empty.GetWidth() > filled.GetWidth() ? empty.GetWidth() : filled.GetWidth(),
                         empty.GetHeight() > filled.GetHeight() ? empty.GetHeight() : filled.GetHeight());
}

void CMultiBitmapLinearDrawer::FitSize()
{
    // Uses the pictures present at the time of the call, so load the catalogs first.
    SetSize(GetRequiredSize());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
