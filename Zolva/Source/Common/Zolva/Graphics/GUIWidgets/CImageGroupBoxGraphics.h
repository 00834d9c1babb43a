#pragma once

#include "Zolva/Graphics/Drawers/CImageGraphics.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

#include <cstdint>

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The drawer of the image group box: a frame of any size from nine pictures,
// four corners drawn once at their own size, four edges and a centre tiled
// (draw mode 1, the default) or stretched (2) over what the corners leave.
// Parts are indexed 0 top left, 1 top, 2 top right, 3 left, 4 centre, 5 right,
// 6 bottom left, 7 bottom, 8 bottom right. A part without picture has size 0 in
// its own dimensions and draws nothing; the stretched neighbours take its
// space. Every resize lays the parts out again. GUI thread only.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum
    {
        PartCount = 9,
        PartTopLeft = 0,
        PartTop = 1,
        PartTopRight = 2,
        PartLeft = 3,
        PartCenter = 4,
        PartRight = 5,
        PartBottomLeft = 6,
        PartBottom = 7,
        PartBottomRight = 8
    };

    CImageGroupBoxGraphics();

    // The picture of one part (an index outside 0..8 is ignored), then a redraw
    // of the whole box. The layout follows at the next resize.
    void SetImage(int part, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int part, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);
    // 0 normal, 1 repeat, 2 stretch, for the edges and the centre; the corners
    // always draw normally. Redraws when the mode changes.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return m_DrawMode; }

    // Stores the size (negative values taken as 0) and lays the parts out, every
    // time.
    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // The first part hit, with the point taken relative to the part.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // The rectangle of a part in the box, as last laid out.
    Core::C2DRectangle GetPartRectangle(int part) const;
    const Graphics::CImageGraphics& GetPart(int part) const { return m_Parts[part]; }

private:
    static bool IsValidPart(int part) { return part >= 0 && part < PartCount; }
    static bool IsStretchedPart(int part);
    void LayOut();

    Graphics::CImageGraphics m_Parts[PartCount];
    Core::C2DPoint m_Positions[PartCount];
    int m_DrawMode;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
