/*
 * Draws the grid lines of a 3D view from three axis configurations. ReadAxis reduces each
 * configuration to an SAxis, ForEachStep walks that axis outwards from its default value, and
 * DrawContent passes it a function drawing two lines per step, one in each of the two planes that
 * contain the axis.
 */
#include "Zolva/GUI/OpenGL/C3DGrid.h"

#include <OpenGL/gl.h>

namespace Zolva {
namespace GUI {
namespace OpenGL {

namespace {

// What the grid reads of one axis, in normalized coordinates.
struct SAxis
{
    double m_Start;
    double m_End;
    double m_Default;
    double m_Step;
};

// The axis's layout; false when it has at most one step.
bool ReadAxis(const DataModel::Controls::CParamViewerConfig& config, SAxis& axis)
{
    const int steps = config.GetZoomedPositionsCount();
    // A count of -1 is taken as 11 positions, which gives a step of 0.1 unless the visible count
    // below replaces it.
    double count = steps == -1 ? 11.0 : static_cast<double>(steps);
    if (count <= 1.0)
        return false;
    // Read after the test above, so a one-step axis is refused whatever its visible count is.
    const double subdivisions = config.GetVisiblePositionsCount();
    if (subdivisions > 1.0)
        count = subdivisions;
    axis.m_Start = config.GetStartPosition(true);
    axis.m_End = config.GetEndPosition(true);
    axis.m_Default = config.GetDefaultPosition(true);
    axis.m_Step = 1.0 / (count - 1.0);
    return true;
}

// Calls line(v) for v = default, default + step, ... up to the end and default - step, ... down to the start.
template <class F>
void ForEachStep(const SAxis& axis, F line)
{
    // Each value is computed from k rather than by adding up steps, so rounding errors do not
    // build up.
    for (int k = 0;; ++k)
    {
        const double v = axis.m_Default + k * axis.m_Step;
        // The quarter step keeps a line that rounding puts just past the end: with default 0.5,
        // step 0.1 and end 1, k = 5 is drawn and k = 6 at 1.1 stops the loop.
        if (!(v < axis.m_End + axis.m_Step / 4.0))
            break;
        line(v);
    }
    // Starts at 1 because the first loop has already handled the default value.
    for (int k = 1;; ++k)
    {
        const double v = axis.m_Default - k * axis.m_Step;
        if (!(v > axis.m_Start - axis.m_Step / 4.0))
            break;
        line(v);
    }
}

void Line(double x0, double y0, double z0, double x1, double y1, double z1)
{
    glVertex3d(x0, y0, z0);
    glVertex3d(x1, y1, z1);
}

} // namespace

C3DGrid::C3DGrid(const DataModel::Objects::IConstParamInfo& x, const DataModel::Objects::IConstParamInfo& y,
                 const DataModel::Objects::IConstParamInfo& z)
    : m_Configs{DataModel::Controls::CParamViewerConfig(x), DataModel::Controls::CParamViewerConfig(y),
                DataModel::Controls::CParamViewerConfig(z)},
      m_Color{225, 225, 225}
{
    for (DataModel::Controls::CParamViewerConfig& config : m_Configs)
        config.GetConfigChangedEvent().AddListener(m_ChildChangedCommand);
}

C3DGrid::~C3DGrid()
{
    for (DataModel::Controls::CParamViewerConfig& config : m_Configs)
        config.GetConfigChangedEvent().RemoveListener(&m_ChildChangedCommand);
}

void C3DGrid::SetColor(unsigned char red, unsigned char green, unsigned char blue)
{
    if (red == m_Color[0] && green == m_Color[1] && blue == m_Color[2])
        return;
    m_Color[0] = red;
    m_Color[1] = green;
    m_Color[2] = blue;
    NotifyIfVisible();
}

void C3DGrid::DrawContent()
{
    SAxis x, y, z;
    // Every line needs the ranges or defaults of the other axes too, so one refused axis leaves
    // nothing to draw.
    if (!ReadAxis(m_Configs[0], x) || !ReadAxis(m_Configs[1], y) || !ReadAxis(m_Configs[2], z))
        return;
    glColor4f(m_Color[0] / 255.0f, m_Color[1] / 255.0f, m_Color[2] / 255.0f, GetOpacity());
    glBegin(GL_LINES);
    ForEachStep(x, [&](double v) {
        Line(v, y.m_Start, z.m_Default, v, y.m_End, z.m_Default);
        Line(v, y.m_Default, z.m_Start, v, y.m_Default, z.m_End);
    });
    ForEachStep(y, [&](double v) {
        Line(x.m_Start, v, z.m_Default, x.m_End, v, z.m_Default);
        Line(x.m_Default, v, z.m_Start, x.m_Default, v, z.m_End);
    });
    ForEachStep(z, [&](double v) {
        Line(x.m_Default, y.m_Start, v, x.m_Default, y.m_End, v);
        Line(x.m_Start, y.m_Default, v, x.m_End, y.m_Default, v);
    });
    glEnd();
}

} // namespace OpenGL
} // namespace GUI
} // namespace Zolva
