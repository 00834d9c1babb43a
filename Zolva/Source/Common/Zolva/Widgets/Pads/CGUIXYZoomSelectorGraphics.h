#pragma once

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Graphics/Drawers/C2DRectangleGraphics.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of the XY zoom selector: the outline of the selection being dragged (a rectangle drawer placed at
// the selection's origin), nothing while the selection is 0 x 0. Transparent and hit everywhere. The outline's
// redraw requests reach this drawer's listeners moved by the origin. GUI thread only.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGUIXYZoomSelectorGraphics();
    ~CGUIXYZoomSelectorGraphics() override;

    CGUIXYZoomSelectorGraphics(const CGUIXYZoomSelectorGraphics&) = delete;
    CGUIXYZoomSelectorGraphics& operator=(const CGUIXYZoomSelectorGraphics&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // Moves and sizes the selection; when either changed, redraws the old rectangle, then the new one.
    void SetRectangle(const Core::C2DRectangle& rectangle);
    Core::C2DRectangle GetRectangle() const;

    // The outline (its colour and pen style).
    Graphics::C2DRectangleGraphics& GetRectangleGraphics() { return m_Rectangle; }

private:
    void OnRectangleRedraw(const Core::C2DRectangle& rectangle);

    Graphics::C2DRectangleGraphics m_Rectangle;
    Core::TArgCommand<CGUIXYZoomSelectorGraphics, const Core::C2DRectangle&> m_Forwarder;
    Core::C2DPoint m_Origin;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
