#pragma once

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/Widgets/CXYCurvesGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The XY curves graph (XY_CURVES_GRAPH): a display-only light widget drawing y(t) against x(t) from two model
// curves (see CXYCurvesGraphics). Built on the skin model's placeholder curves and bound through its two curve
// viewers. Not mouse sensitive, no user controls.
//
// Owns, in this order, the x-curve viewer, the y-curve viewer and the drawer. GUI thread only.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    CXYCurvesViewer(Objects::IConstCaptureCurve& xCurve, Objects::IConstCaptureCurve& yCurve);
    ~CXYCurvesViewer() override;

    CXYCurvesViewer(const CXYCurvesViewer&) = delete;
    CXYCurvesViewer& operator=(const CXYCurvesViewer&) = delete;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Graphics; }

    Controls::CCurveViewer& GetXCurveViewer() { return m_XCurveViewer; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_YCurveViewer; }
    CXYCurvesGraphics& GetXYCurvesGraphics() { return m_Graphics; }

private:
    Controls::CCurveViewer m_XCurveViewer;
    Controls::CCurveViewer m_YCurveViewer;
    CXYCurvesGraphics m_Graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
