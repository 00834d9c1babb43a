#pragma once

#include "Zolva/DataModel/Controls/CSurfaceViewer.h"
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMapDrawer.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The surface colour map (skin element SURFACE_COLORMAP_2DPLOT): a display-only light widget that shows one model
// surface as a flat colour map (see CGUISurfaceColorMapDrawer). Built on the skin model's placeholder surface and
// bound through the viewer's Connect face. Not mouse sensitive, no user controls.
//
// Owns, in this order, the surface viewer and the drawer; the surface belongs to the model and must outlive the
// widget or be replaced by another Connect first. GUI thread only.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    explicit CGUISurfaceColorMap(Objects::IConstCaptureSurface& surface);
    ~CGUISurfaceColorMap() override;

    CGUISurfaceColorMap(const CGUISurfaceColorMap&) = delete;
    CGUISurfaceColorMap& operator=(const CGUISurfaceColorMap&) = delete;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }

    // The binding face (Core::TIConnect of the surface) and the three axes.
    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_Viewer; }
    CGUISurfaceColorMapDrawer& GetDrawer() { return m_Drawer; }

private:
    Controls::CSurfaceViewer m_Viewer;
    CGUISurfaceColorMapDrawer m_Drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
