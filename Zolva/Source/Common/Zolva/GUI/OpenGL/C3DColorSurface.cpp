/*
 * Draws a sampled surface as quads in immediate mode. DrawContent takes the point count and
 * spacing of both axes from GetAxisGrid, thins a grid that is too large, then samples the viewer
 * column by column. Only the previous column's heights and colours are kept, which is enough to
 * evaluate each grid point once per draw. The setters and the viewer's change event both end in
 * NotifyIfVisible.
 */
#include "Zolva/GUI/OpenGL/C3DColorSurface.h"

#include "Zolva/DataModel/Controls/LimitDrawCount.h"

#include <OpenGL/gl.h>

#include <climits>
#include <cmath>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Grid points along a continuous axis.
const int kColorSurfaceContinuousPoints = 128;

// NaN is the one value unequal to itself and becomes height 0; infinities pass through.
double ColorSurfaceHeight(double position)
{
    return position == position ? position : 0.0;
}

// The product of two grid counts held within the int range.
int ColorSurfaceGridPoints(int a, int b)
{
    // Widened before multiplying: 100000 by 100000 points would overflow an int, and is held to
    // INT_MAX instead.
    const long long product = static_cast<long long>(a) * b;
    return product > INT_MAX ? INT_MAX : static_cast<int>(product);
}

} // namespace

C3DColorSurface::C3DColorSurface(DataModel::Objects::IConstCaptureSurface& surface)
    : m_Viewer(surface), m_LowColor(0, 0, 0), m_HighColor(255, 255, 255), m_DrawStyle(DrawStyleSolid),
      m_pMessageLog(nullptr), m_ClampReported(false)
{
    m_Viewer.GetChangeEvent().AddListener(m_ChildChangedCommand);
}

C3DColorSurface::~C3DColorSurface()
{
    m_Viewer.GetChangeEvent().RemoveListener(&m_ChildChangedCommand);
}

void C3DColorSurface::SetLowColor(const Core::CRGBColor& color)
{
    if (color == m_LowColor)
        return;
    m_LowColor = color;
    m_Gradient.SetLowColor(color);
    NotifyIfVisible();
}

void C3DColorSurface::SetHighColor(const Core::CRGBColor& color)
{
    if (color == m_HighColor)
        return;
    m_HighColor = color;
    m_Gradient.SetHighColor(color);
    NotifyIfVisible();
}

void C3DColorSurface::SetDrawStyle(int drawStyle)
{
    if (drawStyle == m_DrawStyle)
        return;
    m_DrawStyle = drawStyle;
    NotifyIfVisible();
}

// The spacing divides the unit range by the gaps, one fewer than the positions: 5 visible
// positions give 0.25, and a continuous axis without a usable visible count gives 1/127. A single
// point can make the spacing infinite; DrawContent returns before using it.
void C3DColorSurface::GetAxisGrid(const DataModel::Controls::IParamViewerConfig& axis, int& points,
                                  double& spacing) const
{
    const int steps = axis.GetZoomedPositionsCount();
    // A stepped axis's count goes through single precision as the grid's coordinates do.
    points = steps < 0 ? kColorSurfaceContinuousPoints : static_cast<int>(static_cast<float>(steps));
    const double visible = axis.GetVisiblePositionsCount();
    spacing = 1.0 / (visible > 1.0 ? visible - 1.0 : points - 1.0);
}

C3DColorSurface::SColorVector C3DColorSurface::GetColorOf(double position) const
{
    // Position 1.3 takes the high colour and -0.2 the low one; NaN would fail both comparisons and
    // end at 0.
    const double clamped = position > 1.0 ? 1.0 : (position > 0.0 ? position : 0.0);
    SColorVector color;
    m_Gradient.GetColorNormalized(clamped, color.m_Red, color.m_Green, color.m_Blue);
    return color;
}

void C3DColorSurface::DrawContent()
{
    int nx, ny;
    double dx, dy;
    GetAxisGrid(m_Viewer.GetXAxisConfig(), nx, dx);
    GetAxisGrid(m_Viewer.GetYAxisConfig(), ny, dy);
    // Fewer than two points on an axis span no quad; from here on the divisions by a count minus
    // one are by at least 1.
    if (nx < 2 || ny < 2)
        return;

    // A grid beyond the limits keeps its extent with fewer, wider cells.
    int columns = nx < kMaxGridPointsPerAxis ? nx : kMaxGridPointsPerAxis;
    int rows = ny < kMaxGridPointsPerAxis ? ny : kMaxGridPointsPerAxis;
    if (ColorSurfaceGridPoints(columns, rows) > kMaxGridPoints)
    {
        // Both sides shrink by the same factor: 4096 by 4096 gives a scale of 0.0625 and so 256 by
        // 256, exactly 65536 points.
        const double scale = std::sqrt(static_cast<double>(kMaxGridPoints) / columns / rows);
        columns = static_cast<int>(columns * scale);
        rows = static_cast<int>(rows * scale);
        columns = columns < 2 ? 2 : columns;
        rows = rows < 2 ? 2 : rows;
        // Shortens the longer side until the product fits, in case rounding or the minimum of 2
        // left it above the limit.
        while (ColorSurfaceGridPoints(columns, rows) > kMaxGridPoints)
            (columns > rows ? columns : rows) -= 1;
    }
    if (columns != nx || rows != ny)
    {
        // Called for its report only; the result is ignored because columns and rows are already
        // settled.
        DataModel::Controls::LimitDrawCount(ColorSurfaceGridPoints(nx, ny), kMaxGridPoints,
                                            "3D colour surface grid points", m_pMessageLog, m_ClampReported);
        // Keeps (count - 1) * spacing unchanged: 8191 points cut to 4096 give 8190 / 4095, so each
        // cell becomes twice as wide.
        dx *= static_cast<double>(nx - 1) / (columns - 1);
        dy *= static_cast<double>(ny - 1) / (rows - 1);
    }

    const GLenum mode = m_DrawStyle == DrawStylePoints ? GL_POINT
                                                        : (m_DrawStyle == DrawStyleWireframe ? GL_LINE : GL_FILL);
    // Saved and set before glBegin, since OpenGL allows neither call between glBegin and glEnd.
    glPushAttrib(GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    glBegin(GL_QUADS);

    m_RowValues.resize(static_cast<std::size_t>(rows));
    m_RowColors.resize(static_cast<std::size_t>(rows));
    const double x0 = m_Viewer.GetXAxisConfig().GetStartPosition(false);
    const double y0 = m_Viewer.GetYAxisConfig().GetStartPosition(false);
    const float alpha = GetOpacity();

    double y = y0;
    // Fills the buffers with the first column, so the loop over the columns finds a left edge
    // ready.
    for (int j = 0; j < rows; ++j, y += dy)
    {
        const double z = ColorSurfaceHeight(m_Viewer.GetPositionAt(x0, y, false));
        m_RowValues[static_cast<std::size_t>(j)] = z;
        m_RowColors[static_cast<std::size_t>(j)] = GetColorOf(z);
    }

    auto vertex = [alpha](double vx, double vy, double vz, const SColorVector& color) {
        glColor4d(color.m_Red, color.m_Green, color.m_Blue, alpha);
        glVertex3d(vx, vy, vz);
    };
    double x = x0;
    for (int i = 1; i < columns; ++i)
    {
        const double x1 = x + dx;
        y = y0;
        // The new column's sample below the current quad.
        double below = ColorSurfaceHeight(m_Viewer.GetPositionAt(x1, y0, false));
        SColorVector belowColor = GetColorOf(below);
        for (int j = 1; j < rows; ++j)
        {
            // Built by the same repeated addition as in the first column's loop, so neighbouring
            // columns share exactly equal y coordinates and leave no cracks.
            const double y1 = y + dy;
            const double above = ColorSurfaceHeight(m_Viewer.GetPositionAt(x1, y1, false));
            const SColorVector aboveColor = GetColorOf(above);
            const std::size_t previous = static_cast<std::size_t>(j - 1);
            const std::size_t current = static_cast<std::size_t>(j);
            // The corners go round the quad's edge, lower left, lower right, upper right, upper
            // left; another order could make the quad cross itself.
            vertex(x, y, m_RowValues[previous], m_RowColors[previous]);
            vertex(x1, y, below, belowColor);
            vertex(x1, y1, above, aboveColor);
            vertex(x, y1, m_RowValues[current], m_RowColors[current]);
            // The previous column's sample j - 1 has been emitted for the last time.
            m_RowValues[previous] = below;
            m_RowColors[previous] = belowColor;
            below = above;
            belowColor = aboveColor;
            y = y1;
        }
        // The inner loop stores samples only up to rows - 2, so the top one is stored here;
        // otherwise the next column would take its upper left corner from an older column.
        m_RowValues[static_cast<std::size_t>(rows - 1)] = below;
        m_RowColors[static_cast<std::size_t>(rows - 1)] = belowColor;
        x = x1;
    }
    glEnd();
    glPopAttrib();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
