/*
 * Turns a live curve into a scrolling colour map kept in a ring bitmap. Tick fits the grid to the
 * widget, and Advance works out from the clock how many lines are due, samples the curve for the
 * newest one and interpolates those in between. Draw then puts the two parts of the ring in time
 * order. The write index, the consumed time, the history and the bitmap describe the same ring, so
 * Reset clears them together whenever the grid, duration or orientation changes or the map
 * resumes.
 */
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMapDrawer.h"

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/DataModel/Controls/LimitDrawCount.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

namespace {

const char* const kCurveOverTimeMapClampText = "Curve-over-time colour map cells along one direction";

// An opaque 32-bit pixel (0xFFRRGGBB) of a colour.
uint32_t CurveOverTimeMapPixel(const Core::CRGBColor& color)
{
    // Full alpha keeps a written black cell, 0xFF000000, distinct from the 0 that GetCell returns
    // for a blank one.
    return 0xFF000000u | (static_cast<uint32_t>(color.GetRed()) << 16) |
           (static_cast<uint32_t>(color.GetGreen()) << 8) | static_cast<uint32_t>(color.GetBlue());
}

} // namespace

CGUICurveOverTimeColorMapDrawer::CGUICurveOverTimeColorMapDrawer(Controls::ICurveViewer& viewer)
    : m_Viewer(viewer), m_Duration(5000), m_Running(true), m_ConsumedTime(0.0), m_WriteIndex(-1),
      m_Bitmap(Core::C2DSize(0, 0), 32), m_BitmapExtent(0, 0), m_Grid(0, 0), m_HistoryBuffer(0),
      m_pMessageLog(nullptr), m_ClampReported(false),
      m_ExtraPixelsCommand(&m_ExtraPixelsEvent, &Core::CEventProvider::Notify)
{
    // Started directly, since a virtual call from a constructor would not reach a derived class's
    // RestartStopwatch.
    m_Stopwatch.Start();
    m_Viewer.GetZoomChangedEvent().AddListener(m_ExtraPixelsCommand);
    GetSizeEvent().AddListener(m_ExtraPixelsCommand);
}

CGUICurveOverTimeColorMapDrawer::~CGUICurveOverTimeColorMapDrawer()
{
    // The viewer outlives the drawer, and the command points at an event member of this object, so
    // no registration may remain after destruction.
    GetSizeEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_Viewer.GetZoomChangedEvent().RemoveListener(&m_ExtraPixelsCommand);
}

void CGUICurveOverTimeColorMapDrawer::RestartStopwatch()
{
    m_Stopwatch.Start();
}

double CGUICurveOverTimeColorMapDrawer::GetElapsedMilliseconds() const
{
    return m_Stopwatch.GetElapsedMilliseconds();
}

void CGUICurveOverTimeColorMapDrawer::SetOrientation(int orientation)
{
    if (!StoreOrientation(orientation))
        return;
    Reset();
    RequestRedraw();
}

void CGUICurveOverTimeColorMapDrawer::SetDuration(int milliseconds)
{
    if (milliseconds == m_Duration)
        return;
    m_Duration = milliseconds;
    // Lines already in the ring were spaced for the old duration and would not fit the new time
    // scale.
    Reset();
    RequestRedraw();
}

void CGUICurveOverTimeColorMapDrawer::SetPaused(bool paused)
{
    if (paused == !m_Running)
        return;
    m_Running = !paused;
    if (m_Running)
    {
        // Restarting the clock keeps the paused time from counting as due lines, which would
        // otherwise be filled in one jump at the first tick.
        Reset();
        RequestRedraw();
    }
}

double CGUICurveOverTimeColorMapDrawer::GetXExtraPixels() const
{
    // The width the zoomed content has beyond the visible part: zoom 3 on a 200 pixel wide drawer
    // gives 400, zoom 1 gives 0.
    return (m_Viewer.GetXAxisConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CGUICurveOverTimeColorMapDrawer::GetYExtraPixels() const
{
    return (m_Viewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

bool CGUICurveOverTimeColorMapDrawer::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CGUICurveOverTimeColorMapDrawer::IsTransparent() const
{
    return false;
}

int CGUICurveOverTimeColorMapDrawer::GetTimeCells() const
{
    return IsVerticalMap() ? m_Grid.GetHeight() : m_Grid.GetWidth();
}

int CGUICurveOverTimeColorMapDrawer::GetValueCells() const
{
    return IsVerticalMap() ? m_Grid.GetWidth() : m_Grid.GetHeight();
}

int CGUICurveOverTimeColorMapDrawer::ClampCells(int cells)
{
    return Controls::LimitDrawCount(cells, kMaxCellsPerAxis, kCurveOverTimeMapClampText, m_pMessageLog,
                                    m_ClampReported);
}

void CGUICurveOverTimeColorMapDrawer::Reset()
{
    // The consumed time is measured on this stopwatch, so the two must restart together. Requests
    // no redraw; the setters that call this do so themselves.
    RestartStopwatch();
    m_Bitmap.Clear();
    // Zeroed samples make the first interpolated lines after a reset start from position 0.
    for (std::vector<double>& slot : m_History)
        std::fill(slot.begin(), slot.end(), 0.0);
    m_HistoryBuffer = 0;
    m_ConsumedTime = 0.0;
    m_WriteIndex = -1;
}

void CGUICurveOverTimeColorMapDrawer::CheckGrid()
{
    const Core::C2DSize size = GetSize();
    const bool vertical = IsVerticalMap();
    // Time runs along the height in a vertical map and along the width otherwise. A horizontal 400
    // x 100 drawer at sample rate 0.5 gets 200 time cells and 50 value cells.
    const int timePixels = vertical ? size.GetHeight() : size.GetWidth();
    const int valuePixels = vertical ? size.GetWidth() : size.GetHeight();
    // In single precision, as the sample rate is kept.
    const int timeCells = ClampCells(Math::TruncateToInt(static_cast<float>(timePixels) * GetSampleRate()));
    int valueCells = ClampCells(Math::TruncateToInt(static_cast<float>(valuePixels) * GetSampleRate()));
    int valueExtent = valueCells;
    const Controls::IParamViewerConfig& xAxis = m_Viewer.GetXAxisConfig();
    const double visibleSteps = xAxis.GetVisiblePositionsCount();
    // A negative count marks a continuous axis, which keeps the cell count taken from the pixels.
    if (visibleSteps >= 0.0)
    {
        // One cell per visible step; the bitmap holds every step of the refined axis (and never fewer rows than
        // cells).
        valueCells = ClampCells(Math::TruncateToInt(visibleSteps + 0.5));
        // With 16 of 64 steps visible, 16 cells are in use while the bitmap and history have room
        // for 64, so scarcely any zoom change needs an allocation.
        valueExtent = std::max(valueCells, ClampCells(xAxis.GetZoomedPositionsCount()));
    }
    const Core::C2DSize extent = vertical ? Core::C2DSize(valueExtent, timeCells)
                                          : Core::C2DSize(timeCells, valueExtent);
    if (extent != m_BitmapExtent)
    {
        m_BitmapExtent = extent;
        if (extent != m_Bitmap.GetSize())
            Graphics::ReallocateBitmap(m_Bitmap, extent);
        for (std::vector<double>& slot : m_History)
            slot.resize(static_cast<std::size_t>(valueExtent), 0.0);
    }
    const Core::C2DSize grid = vertical ? Core::C2DSize(valueCells, timeCells) : Core::C2DSize(timeCells, valueCells);
    // The ring index and the lines already written have meaning for one grid size alone, so a new
    // grid starts from a blank map.
    if (grid != m_Grid)
    {
        m_Grid = grid;
        Reset();
    }
}

void CGUICurveOverTimeColorMapDrawer::Tick()
{
    if (!m_Running)
        return;
    // Comes before Advance, which takes the cell counts and the bitmap as they stand.
    CheckGrid();
    if (GetTimeCells() > 1 && GetValueCells() > 1 && m_Duration > 0)
    {
        Advance();
        RequestRedraw();
    }
}

void CGUICurveOverTimeColorMapDrawer::Advance()
{
    const int timeCells = GetTimeCells();
    const int valueCells = GetValueCells();
    if (timeCells < 2 || valueCells < 2 || m_Duration <= 0)
        return;
    // Leaving -1 lets Draw show the ring, which stays blank until the first line is due.
    if (m_WriteIndex == -1)
        m_WriteIndex = 0;
    const double elapsed = GetElapsedMilliseconds();
    // Adding 0.5 before truncating rounds to the nearest whole line. With 5000 ms and 100 time
    // cells a line lasts 50 ms, so 130 ms elapsed with nothing consumed gives trunc(2.6 + 0.5) = 3
    // lines.
    const double due = std::trunc((elapsed - m_ConsumedTime) / m_Duration * timeCells + 0.5);
    // A clock that went back (or is not a number) makes no line due.
    const double cells = due > 0.0 ? due : 0.0;
    // Time is consumed in whole lines, so the rounding remainder carries over. The 3 lines above
    // consume 150 ms; at 180 ms elapsed the remaining 30 ms give trunc(0.6 + 0.5) = 1 line.
    // Setting this to the elapsed time would let the errors add up.
    m_ConsumedTime += m_Duration * cells / timeCells;
    if (cells == 0.0)
        return;
    const int writeIndex = m_WriteIndex;
    if (cells <= timeCells)
    {
        const int count = static_cast<int>(cells);
        const int target = writeIndex + count;
        if (target % timeCells == writeIndex)
            return;
        // Swapping turns the last newest samples into the previous ones and frees the older slot.
        // The new line must be sampled next, because the interpolation below reads both slots.
        m_HistoryBuffer = 1 - m_HistoryBuffer;
        WriteNewLine(target % timeCells, valueCells);
        for (int j = writeIndex + 1; j < target; ++j)
            WriteInterpolatedLine(j % timeCells, valueCells, static_cast<double>(j - writeIndex) / count);
        m_WriteIndex = target % timeCells;
        return;
    }
    // More than one crossing is due (a long gap between ticks): only the last ring of lines stays visible, so
    // only those are written, the newest sampled and the others interpolated as the whole span would have.
    const int newest = static_cast<int>(std::fmod(writeIndex + cells, static_cast<double>(timeCells)));
    m_HistoryBuffer = 1 - m_HistoryBuffer;
    WriteNewLine(newest, valueCells);
    for (int back = 1; back < timeCells; ++back)
        WriteInterpolatedLine((newest - back + timeCells) % timeCells, valueCells, (cells - back) / cells);
    m_WriteIndex = newest;
}

void CGUICurveOverTimeColorMapDrawer::WriteCell(int line, int i, int valueCells, double position)
{
    void* bits = m_Bitmap.GetBits();
    if (!bits)
        return;
    const Core::C2DSize size = m_Bitmap.GetSize();
    const int x = IsVerticalMap() ? i : line;
    // In a horizontal map the value axis points up, so cell 0 goes to the last row in use: with 50
    // value cells, i = 0 lands in row 49 and i = 49 in row 0.
    const int y = IsVerticalMap() ? line : valueCells - 1 - i;
    if (x < 0 || y < 0 || x >= size.GetWidth() || y >= size.GetHeight())
        return;
    Core::CRGBColor color;
    GetGradient().GetColor(position, color);
    // Rows are spaced by the bitmap's width, not the grid's, since a stepped axis can make the
    // bitmap wider than the cells in use.
    static_cast<uint32_t*>(bits)[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.GetWidth()) +
                                 static_cast<std::size_t>(x)] = CurveOverTimeMapPixel(color);
}

void CGUICurveOverTimeColorMapDrawer::WriteNewLine(int line, int valueCells)
{
    std::vector<double>& newest = m_History[m_HistoryBuffer];
    // Needs at least 2 value cells, which Advance checks. Five cells sample the axis at 0, 0.25,
    // 0.5, 0.75 and 1.
    const double step = 1.0 / (valueCells - 1);
    double x = 0.0;
    for (int i = 0; i < valueCells; ++i, x += step)
    {
        double position = m_Viewer.GetPositionAt(x, true);
        // NaN is the one value unequal to itself. Stored in the history, it would spread to the
        // lines interpolated from this sample.
        if (!(position == position))
            position = 0.0;
        if (static_cast<std::size_t>(i) < newest.size())
            newest[static_cast<std::size_t>(i)] = position;
        WriteCell(line, i, valueCells, position);
    }
}

void CGUICurveOverTimeColorMapDrawer::WriteInterpolatedLine(int line, int valueCells, double t)
{
    const std::vector<double>& newest = m_History[m_HistoryBuffer];
    const std::vector<double>& previous = m_History[1 - m_HistoryBuffer];
    const int cells = std::min(valueCells, static_cast<int>(newest.size()));
    for (int i = 0; i < cells; ++i)
    {
        const double before = previous[static_cast<std::size_t>(i)];
        WriteCell(line, i, valueCells, before + (newest[static_cast<std::size_t>(i)] - before) * t);
    }
}

uint32_t CGUICurveOverTimeColorMapDrawer::GetCell(int x, int y) const
{
    const void* bits = m_Bitmap.GetBits();
    const Core::C2DSize size = m_Bitmap.GetSize();
    if (!bits || x < 0 || y < 0 || x >= size.GetWidth() || y >= size.GetHeight())
        return 0;
    return static_cast<const uint32_t*>(bits)[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.GetWidth()) +
                                              static_cast<std::size_t>(x)];
}

void CGUICurveOverTimeColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    // A size change can reach a paint before the next tick. If it alters the grid, the map is
    // reset and the next test ends this paint.
    CheckGrid();
    if (m_WriteIndex == -1 || !m_Bitmap.GetBits())
        return;
    const Core::C2DSize size = GetSize();
    const int timeCells = GetTimeCells();
    const int valueCells = GetValueCells();
    if (timeCells <= 0 || valueCells <= 0 || m_WriteIndex >= timeCells)
        return;
    const int newestPart = m_WriteIndex + 1;
    const int olderPart = timeCells - newestPart;
    if (!IsVerticalMap())
    {
        const int width = size.GetWidth();
        const int newestWidth =
            Math::TruncateToInt(newestPart * (static_cast<double>(width) / timeCells) + 0.5);
        surface.DrawBitmapStretched(m_Bitmap, Core::C2DRectangle(0, 0, newestPart, valueCells),
                                    Core::C2DRectangle(width - newestWidth, 0, newestWidth, size.GetHeight()));
        // Lines after the write index are the oldest and fill the rest on the left, 0 to 160 in
        // that example. Both parts use the same rounded boundary, so they meet without gap or
        // overlap.
        if (olderPart > 0)
            surface.DrawBitmapStretched(m_Bitmap, Core::C2DRectangle(newestPart, 0, olderPart, valueCells),
                                        Core::C2DRectangle(0, 0, width - newestWidth, size.GetHeight()));
        return;
    }
    const int height = size.GetHeight();
    const int newestHeight = Math::TruncateToInt(newestPart * (static_cast<double>(height) / timeCells) + 0.5);
    // The same split along the height: the part that ends with the newest line goes to the bottom.
    surface.DrawBitmapStretched(m_Bitmap, Core::C2DRectangle(0, 0, valueCells, newestPart),
                                Core::C2DRectangle(0, height - newestHeight, size.GetWidth(), newestHeight));
    if (olderPart > 0)
        surface.DrawBitmapStretched(m_Bitmap, Core::C2DRectangle(0, newestPart, valueCells, olderPart),
                                    Core::C2DRectangle(0, 0, size.GetWidth(), height - newestHeight));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
