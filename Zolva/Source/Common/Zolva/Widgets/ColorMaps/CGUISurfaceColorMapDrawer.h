#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/DataModel/Controls/ISurfaceViewer.h"
#include "Zolva/Widgets/ColorMaps/CColorMapSettings.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Drawing/C2DGraphicsBase.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of a surface colour map: a surface z = f(x, y) as a flat colour map. Every paint computes a grid of
// cells over the surface's x and y axes (the drawer's size times the sample rate along a continuous axis, one cell
// per visible step along a stepped one), paints each with the HSV gradient colour of the surface's value position
// there (low colour at 0, high colour at 1) into a bitmap of one pixel per cell, and stretches the grid over the
// drawer. Orientation 0 runs the surface's x to the right and its y upwards; orientation 1 its x upwards and its y
// to the right.
//
// Cells per axis are held to kMaxCellsPerAxis; a drawer asked for more reports it once to its message log. A grid
// below 2 x 2 cells draws nothing. The viewer is not owned and must outlive the drawer. Redraws on the viewer's
// change event; a colour change waits for the next paint. GUI thread only; a paint allocates only when the bitmap
// must grow.
//
// The colours, sample rate and anti-alias flag are the shared colour-map settings (CColorMapSettings): a colour
// change requests no redraw (the next paint shows it), the sample rate gives the cells per pixel along continuous
// axes, the anti-alias flag is stored and reported only.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase, public CColorMapSettings
{
public:
    enum EOrientation
    {
        Horizontal = 0, // any value but Vertical
        Vertical = 1
    };

    static const int kMaxCellsPerAxis = 4096;

    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;

    CGUISurfaceColorMapDrawer(const CGUISurfaceColorMapDrawer&) = delete;
    CGUISurfaceColorMapDrawer& operator=(const CGUISurfaceColorMapDrawer&) = delete;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

    // EOrientation; a different value is stored and the whole drawer redrawn.
    void SetOrientation(int orientation);

    // (zoom of the x axis - 1) x width and (zoom of the y axis - 1) x height, whatever the orientation.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Notified on a size change and on a zoom change of the viewer.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_ExtraPixelsEvent; }

    // The columns and rows the next paint computes at the drawer's size.
    Core::C2DSize GetCells();
    const Graphics::CDIBBitmap& GetBitmap() const { return m_Bitmap; }

    // Where the clamping of an oversized grid is reported (not owned; null: nowhere).
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }
    Controls::ISurfaceViewer& GetViewer() const { return m_Viewer; }

private:
    void OnViewerChanged();
    int GetAxisCells(const Controls::IParamViewerConfig& axis, int pixels);
    void ComputeCells(int columns, int rows);

    Controls::ISurfaceViewer& m_Viewer;
    Core::CEventProvider m_ExtraPixelsEvent;
    Graphics::CDIBBitmap m_Bitmap;
    Core::IMessageLog* m_pMessageLog;
    bool m_ClampReported;
    Core::TCommand<Core::CEventProvider> m_ExtraPixelsCommand;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_RedrawCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
