#pragma once

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"
#include "Zolva/Widgets/CGUIRulerGraphics.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// A scale of one axis of a curve: a display-only light widget whose ruler drawer writes the values of that axis
// (the x axis along a horizontal ruler, the y axis along a vertical one), so that it follows the curve's scale,
// zoom and offset. Built on the skin model's placeholder curve and bound through the curve viewer's Connect face;
// connecting the placeholder again unbinds it. Not mouse sensitive, no user controls.
//
// Owns, in this order, the curve viewer and the drawer over the axis configuration; the curve belongs to the
// model and must outlive the widget or be replaced first. GUI thread only.
class CGUICurveRuler : public GUI::CLightWidget
{
public:
    ~CGUICurveRuler() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_Graphics; }

protected:
    // Horizontal: the x axis; vertical: the y axis.
    CGUICurveRuler(Objects::IConstCaptureCurve& curve, CGUIRulerGraphics::EOrientation orientation);

private:
    Controls::CCurveViewer m_Viewer;
    CGUIRulerGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
