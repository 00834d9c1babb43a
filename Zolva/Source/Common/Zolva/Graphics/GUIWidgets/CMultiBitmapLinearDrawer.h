#pragma once

#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Graphics/Images/CDynamicImageCatalog.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// A linear meter or slider track: composes a picture of the empty track and a picture of the filled track, both
// as large as the drawer, so that the part up to the position shows the filled picture and the rest the empty
// one. Horizontal meters fill from the left, vertical ones from the bottom; the margins before and after the
// track show the filled picture once the meter has left that end. Reversed exchanges the two pictures. Each
// catalog holds one picture per widget state (the image index); both start without slots and are filled by the
// owner. Draws the whole drawer whatever the update region. Owned by its widget; GUI thread only.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    CMultiBitmapLinearDrawer();

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // The filled picture's mask over the filled part, the empty picture's elsewhere, with the part measured on the
    // empty picture without margins (from the left, or from the bottom); the reversed flag is not considered.
    bool HitTest(const Core::C2DPoint& point) const override;
    // True when either picture of the current state is transparent.
    bool IsTransparent() const override;

    // Each setter requests a redraw when the value differs.
    void SetHorizontal(bool horizontal);
    bool IsHorizontal() const { return m_Horizontal; }
    void SetMarginBefore(int margin);
    int GetMarginBefore() const { return m_MarginBefore; }
    void SetMarginAfter(int margin);
    int GetMarginAfter() const { return m_MarginAfter; }
    // The filled fraction, 0 … 1. Stored as given; drawn and hit-tested as held to that range (not a number: 0).
    void SetPosition(float position);
    float GetPosition() const { return m_Position; }
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_ImageIndex; }
    void SetReversed(bool reversed);
    bool IsReversed() const { return m_Reversed; }

    // The largest width and the largest height over the pictures of both catalogs.
    Core::C2DSize GetRequiredSize() const;
    // Sizes the drawer to GetRequiredSize.
    void FitSize();

    Graphics::CDynamicImageCatalog& GetEmptyCatalog() { return m_EmptyCatalog; }
    Graphics::CDynamicImageCatalog& GetFilledCatalog() { return m_FilledCatalog; }

private:
    // Draws the piece of the catalog's picture at the same place.
    void DrawPiece(const Graphics::CImageCatalog& catalog, Graphics::IDrawSurface& surface,
                   const Core::C2DRectangle& piece) const;

    Graphics::CDynamicImageCatalog m_EmptyCatalog;
    Graphics::CDynamicImageCatalog m_FilledCatalog;
    float m_Position;
    int m_ImageIndex;
    bool m_Reversed;
    bool m_Horizontal;
    int m_MarginBefore;
    int m_MarginAfter;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
