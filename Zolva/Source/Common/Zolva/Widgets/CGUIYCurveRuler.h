#pragma once

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/Widgets/CGUIRulerGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The y scale of a curve (skin element CURVE_YSCALE): a display-only light widget writing the values of a curve's
// y (value) axis right-aligned along its right edge, position 0 at the bottom, so that it follows the curve's
// scale, zoom and offset. Built on the skin model's placeholder curve and bound through the curve viewer's Connect
// face; connecting the placeholder again unbinds it. Not mouse sensitive, no user controls.
//
// Owns, in this order, the curve viewer and the drawer over its y-axis configuration; the curve belongs to
// the model and must outlive the widget or be replaced first. GUI thread only.
class CGUIYCurveRuler : public GUI::CLightWidget
{
public:
    explicit CGUIYCurveRuler(Objects::IConstCaptureCurve& curve);
    ~CGUIYCurveRuler() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    Controls::CCurveViewer& GetCurveViewer() { return m_Viewer; }
    CGUIRulerGraphics& GetRulerGraphics() { return m_Graphics; }

private:
    Controls::CCurveViewer m_Viewer;
    CGUIRulerGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
