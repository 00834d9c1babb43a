/*
 * Paints a surface as a grid of coloured cells, recomputed in full at each paint that has enough
 * cells. A change event from the viewer merely requests a redraw; Draw then derives the cell
 * counts from the axes and the size, enlarges the bitmap if needed, has ComputeCells sample the
 * surface into it and stretches the used part over the drawer. Between paints the bitmap serves as
 * a reusable buffer, not as a cache of the picture.
 */
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMapDrawer.h"

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/DataModel/Controls/LimitDrawCount.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer)
    : m_Viewer(viewer), m_Bitmap(Core::C2DSize(0, 0), 32), m_pMessageLog(nullptr), m_ClampReported(false),
      m_ExtraPixelsCommand(&m_ExtraPixelsEvent, &Core::CEventProvider::Notify),
      m_RedrawCommand(this, &CGUISurfaceColorMapDrawer::OnViewerChanged)
{
    m_Viewer.GetChangeEvent().AddListener(m_RedrawCommand);
    m_Viewer.GetZoomChangedEvent().AddListener(m_ExtraPixelsCommand);
    GetSizeEvent().AddListener(m_ExtraPixelsCommand);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    // Both commands point into this object while the viewer lives on, so they must be unregistered
    // before the members go.
    GetSizeEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_Viewer.GetZoomChangedEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_Viewer.GetChangeEvent().RemoveListener(&m_RedrawCommand);
}

void CGUISurfaceColorMapDrawer::OnViewerChanged()
{
    RequestRedraw();
}

void CGUISurfaceColorMapDrawer::SetOrientation(int orientation)
{
    // No reset is needed here: the next paint computes the cells anew in the new orientation.
    if (StoreOrientation(orientation))
        RequestRedraw();
}

double CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    return (m_Viewer.GetXAxisConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (m_Viewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

bool CGUISurfaceColorMapDrawer::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CGUISurfaceColorMapDrawer::IsTransparent() const
{
    return false;
}

int CGUISurfaceColorMapDrawer::GetAxisCells(const Controls::IParamViewerConfig& axis, int pixels)
{
    // Negative for a continuous axis. A stepped axis gets one cell per visible step, rounded to
    // nearest, whatever the pixel size or sample rate: 15.6 visible steps give 16 cells.
    const double visibleSteps = axis.GetVisiblePositionsCount();
    // A continuous axis: the pixels times the sample rate, in single precision as the rate is kept.
    const int cells = visibleSteps < 0.0 ? Math::TruncateToInt(static_cast<float>(pixels) * GetSampleRate())
                                         : Math::TruncateToInt(visibleSteps + 0.5);
    return Controls::LimitDrawCount(cells, kMaxCellsPerAxis, "Surface colour map cells along one axis",
                                    m_pMessageLog, m_ClampReported);
}

Core::C2DSize CGUISurfaceColorMapDrawer::GetCells()
{
    const Core::C2DSize size = GetSize();
    // x always from the width and y from the height, whatever the orientation.
    const int nx = GetAxisCells(m_Viewer.GetXAxisConfig(), size.GetWidth());
    const int ny = GetAxisCells(m_Viewer.GetYAxisConfig(), size.GetHeight());
    // The counts swap places because x runs along the height in a vertical map. A 300 x 200 drawer
    // at rate 0.5 with continuous axes gives 150 x 100 cells, or 100 x 150 when vertical.
    return GetOrientation() == Vertical ? Core::C2DSize(ny, nx) : Core::C2DSize(nx, ny);
}

void CGUISurfaceColorMapDrawer::ComputeCells(int columns, int rows)
{
    uint32_t* bits = static_cast<uint32_t*>(m_Bitmap.GetBits());
    const Core::C2DSize bitmapSize = m_Bitmap.GetSize();
    if (!bits || columns > bitmapSize.GetWidth() || rows > bitmapSize.GetHeight())
        return;
    // The bitmap may be wider than the columns in use, so rows must be stepped by its own width.
    const std::size_t stride = static_cast<std::size_t>(bitmapSize.GetWidth());
    const bool vertical = GetOrientation() == Vertical;
    // Both counts must be at least 2, which Draw checks; one column would divide by zero. Five
    // columns step by 0.25 from 0 to 1.
    const double columnStep = 1.0 / (columns - 1);
    const double rowStep = 1.0 / (rows - 1);
    double u = 0.0;
    for (int i = 0; i < columns; ++i, u += columnStep)
    {
        double v = 0.0;
        for (int k = 0; k < rows; ++k, v += rowStep)
        {
            // u follows the columns and v the rows. In a vertical map the columns carry y and the
            // rows carry x, so the arguments are exchanged.
            double position = vertical ? m_Viewer.GetPositionAt(v, u, true) : m_Viewer.GetPositionAt(u, v, true);
            // True for NaN alone, which is then shown as the low end of the gradient.
            if (!(position == position))
                position = 0.0;
            Core::CRGBColor color;
            GetGradient().GetColor(position, color);
            // Rows are filled from the bottom so that the row axis points up: with 100 rows, k = 0
            // goes to row 99 and k = 99 to row 0.
            bits[static_cast<std::size_t>(rows - 1 - k) * stride + static_cast<std::size_t>(i)] =
                0xFF000000u | (static_cast<uint32_t>(color.GetRed()) << 16) |
                (static_cast<uint32_t>(color.GetGreen()) << 8) | static_cast<uint32_t>(color.GetBlue());
        }
    }
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    const Core::C2DSize cells = GetCells();
    const int columns = cells.GetWidth();
    const int rows = cells.GetHeight();
    // Fewer than 2 cells either way: nothing to show, and nothing stale from an earlier paint either.
    if (columns < 2 || rows < 2)
        return;
    // The bitmap is kept while it is large enough both ways, so repeated paints at one size do not
    // allocate. Cells can outnumber pixels, with a sample rate above 1 or many steps, hence the
    // larger of the two.
    const Core::C2DSize bitmapSize = m_Bitmap.GetSize();
    const int width = std::max(size.GetWidth(), columns);
    const int height = std::max(size.GetHeight(), rows);
    if (bitmapSize.GetWidth() < width || bitmapSize.GetHeight() < height)
        Graphics::ReallocateBitmap(m_Bitmap, Core::C2DSize(width, height));
    // Without pixel memory there is nothing to fill or stretch, so the paint ends here.
    if (!m_Bitmap.GetBits())
        return;
    ComputeCells(columns, rows);
    // The source is limited to the cells just written; the rest of a larger bitmap may hold pixels
    // from earlier paints.
    surface.DrawBitmapStretched(m_Bitmap, Core::C2DRectangle(0, 0, columns, rows),
                                Core::C2DRectangle(0, 0, size.GetWidth(), size.GetHeight()));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
