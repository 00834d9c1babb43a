#pragma once

#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/GUI/OpenGL/C3DObjectBase.h"

#include <vector>

namespace Zolva {
namespace Core {
class IMessageLog;
}

namespace DataModel {
namespace GUIWidgets {

// The 3D curves (skin element XY_CURVES_3D): two model curves drawn against each other as a line in space, x(t)
// from the x curve, y(t) from the y curve and depth t, with a translucent ribbon down to the line where both
// curves sit at their default values. t runs over each curve's x axis in positions-count steps. The line has the
// colour with the object's opacity, the ribbon half that opacity.
//
// The positions count is kept as set (a skin's exposed count keeps its range); drawing uses at most kMaxVertices
// and reports a larger count once to its message log. Redraws through its change event when either curve or its
// configuration changes. GUI thread, drawn with the view's OpenGL context current; a draw allocates only while its
// vertex buffer grows.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase
{
public:
    static const int kMaxVertices = 65536;

    // Built on the skin model's placeholder curve, given twice.
    C3DXYZCurves(DataModel::Objects::IConstCaptureCurve& xCurve, DataModel::Objects::IConstCaptureCurve& yCurve);
    ~C3DXYZCurves() override;

    // A different value is stored and the object invalidated.
    void SetColor(const Core::CRGBColor& color);
    Core::CRGBColor GetColor() const { return m_Color; }
    // Vertices along the line (1024 at construction); below 2 nothing is drawn.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_PositionsCount; }

    // The binding faces (Core::TIConnect of each curve) and their axes.
    DataModel::Controls::CCurveViewer& GetXCurveViewer() { return m_XViewer; }
    DataModel::Controls::CCurveViewer& GetYCurveViewer() { return m_YViewer; }
    // Where the clamping of an oversized count is reported (not owned; null: nowhere).
    void SetMessageLog(Core::IMessageLog* log) { m_pMessageLog = log; }

    void DrawContent() override;

private:
    DataModel::Controls::CCurveViewer m_XViewer;
    DataModel::Controls::CCurveViewer m_YViewer;
    Core::CRGBColor m_Color;
    int m_PositionsCount;
    // x, y, z of each vertex of the last draw.
    std::vector<double> m_Vertices;
    Core::IMessageLog* m_pMessageLog;
    bool m_ClampReported;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
