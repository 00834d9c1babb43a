#include "Zolva/GUI/OpenGL/C3DXYZCurves.h"

#include "Zolva/DataModel/Controls/LimitDrawCount.h"

#include <OpenGL/gl.h>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

C3DXYZCurves::C3DXYZCurves(DataModel::Objects::IConstCaptureCurve& xCurve,
                           DataModel::Objects::IConstCaptureCurve& yCurve)
    : m_XViewer(xCurve), m_YViewer(yCurve), m_Color(0, 0, 0), m_PositionsCount(1024), m_pMessageLog(nullptr),
      m_ClampReported(false)
{
    m_XViewer.GetChangeEvent().AddListener(m_ChildChangedCommand);
    m_YViewer.GetChangeEvent().AddListener(m_ChildChangedCommand);
}

C3DXYZCurves::~C3DXYZCurves()
{
    m_YViewer.GetChangeEvent().RemoveListener(&m_ChildChangedCommand);
    m_XViewer.GetChangeEvent().RemoveListener(&m_ChildChangedCommand);
}

void C3DXYZCurves::SetColor(const Core::CRGBColor& color)
{
    if (color == m_Color)
        return;
    m_Color = color;
    NotifyIfVisible();
}

void C3DXYZCurves::SetPositionsCount(int count)
{
    if (count == m_PositionsCount)
        return;
    m_PositionsCount = count;
    NotifyIfVisible();
}

void C3DXYZCurves::DrawContent()
{
    const int count = DataModel::Controls::LimitDrawCount(m_PositionsCount, kMaxVertices, "3D curves positions",
                                                          m_pMessageLog, m_ClampReported);
    if (count < 2)
        return;

    // The parameter t runs over each curve's x axis, from its range start to its range end.
    const DataModel::Controls::IParamViewerConfig& xAxis = m_XViewer.GetXAxisConfig();
    const DataModel::Controls::IParamViewerConfig& yAxis = m_YViewer.GetXAxisConfig();
    const double xStart = xAxis.GetStartPosition(false);
    const double yStart = yAxis.GetStartPosition(false);
    const double xStep = (xAxis.GetEndPosition(false) - xStart) / (count - 1);
    const double yStep = (yAxis.GetEndPosition(false) - yStart) / (count - 1);
    m_Vertices.resize(static_cast<std::size_t>(count) * 3);
    double tx = xStart;
    double ty = yStart;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i, tx += xStep, ty += yStep)
    {
        m_Vertices[3 * i] = m_XViewer.GetPositionAt(tx, false);
        m_Vertices[3 * i + 1] = m_YViewer.GetPositionAt(ty, false);
        m_Vertices[3 * i + 2] = (tx + ty) * 0.5;
    }
    const double* vertices = m_Vertices.data();
    const float red = m_Color.GetRed() / 255.0f;
    const float green = m_Color.GetGreen() / 255.0f;
    const float blue = m_Color.GetBlue() / 255.0f;

    // The polyline as separate segments: every inner vertex ends one segment and starts the next.
    glBegin(GL_LINES);
    glColor4f(red, green, blue, GetOpacity());
    glVertex3dv(vertices);
    for (int i = 1; i < count - 1; ++i)
    {
        glVertex3dv(vertices + 3 * i);
        glVertex3dv(vertices + 3 * i);
    }
    glVertex3dv(vertices + 3 * (count - 1));
    glEnd();

    // The ribbon: quads (base i - 1, vertex i - 1, vertex i, base i), the base of a vertex being the point where
    // both curves sit at their defaults at the vertex's depth. The two vertices after the last quad complete none
    // and are dropped.
    const double baseX = static_cast<float>(m_XViewer.GetYAxisConfig().GetDefaultPosition(false));
    const double baseY = static_cast<float>(m_YViewer.GetYAxisConfig().GetDefaultPosition(false));
    glBegin(GL_QUADS);
    glColor4f(red, green, blue, GetOpacity() * 0.5f);
    glVertex3d(baseX, baseY, vertices[2]);
    glVertex3dv(vertices);
    for (int i = 1; i < count; ++i)
    {
        const double* vertex = vertices + 3 * i;
        glVertex3dv(vertex);
        glVertex3d(baseX, baseY, vertex[2]);
        glVertex3d(baseX, baseY, vertex[2]);
        glVertex3dv(vertex);
    }
    glEnd();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
