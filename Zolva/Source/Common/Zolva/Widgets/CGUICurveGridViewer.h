#pragma once

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/Widgets/CGridGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The curve grid (skin element CURVE_GRID): a display-only light widget drawing the grid of a curve's x and y
// axes, so that it follows the curve's scales, zoom and offset. Built on the skin model's placeholder curve and
// bound through the curve viewer's Connect face; connecting the placeholder again unbinds it. Not mouse
// sensitive, no user controls.
//
// Owns, in this order, the curve viewer and the drawer over its two axis configurations; the curve belongs to
// the model and must outlive the widget or be replaced first. GUI thread only.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveGridViewer(Objects::IConstCaptureCurve& curve);
    ~CGUICurveGridViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CGridGraphics& GetGridGraphics() { return m_Graphics; }

private:
    Controls::CCurveViewer m_Viewer;
    CGridGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
