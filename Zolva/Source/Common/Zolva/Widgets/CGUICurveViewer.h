#pragma once

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/Widgets/CCurveGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The curve graph (skin element CURVE_GRAPH): a display-only light widget that draws one model curve through its
// curve viewer. Built on the skin model's placeholder curve and bound to the real one through the viewer's
// Connect face; connecting the placeholder again unbinds it. Not mouse sensitive, no user controls.
//
// Owns, in this order, the curve viewer and the drawer over it; the curve belongs to the model and must outlive
// the widget or be replaced by another Connect first. GUI thread only.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveViewer(Objects::IConstCaptureCurve& curve);
    ~CGUICurveViewer() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    // The binding face (Core::TIConnect of the curve), the axes and the orientation.
    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CCurveGraphics& GetCurveGraphics() { return m_Graphics; }

private:
    Controls::CCurveViewer m_Viewer;
    CCurveGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
