/*
 * Draws a viewer's curve as a polyline or as bars, in whole or float pixels, and tests points
 * against it. Draw splits the size into a length along x and an extent across it, gets the spacing
 * from GetSampling and hands both to a template whose pixel policy does the rounding and the axis
 * swap. Drawing and hit testing read the curve through GetPosition, so both honour the clamp
 * setting, and both skip positions that are not numbers. Viewer changes request a redraw, while
 * zoom and size changes are passed on through the extra-pixels event.
 */
#include "Zolva/Widgets/CCurveGraphics.h"

#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

namespace {

// The most points handed to the surface in one polyline; longer curves go in pieces that share their end points.
const std::size_t kCurveGraphicsPolylineChunk = 4096;
float CurveGraphicsFloatPixel(double value)
{
    return static_cast<float>(SkinWidget::LimitPixel(value));
}

// NaN is the one value that differs from itself.
bool IsCurveGraphicsNumber(double value)
{
    return value == value;
}

// Draws the collected points and keeps the last one, so that the next piece starts where this one
// ended: after 4096 points, one stays and 4095 more fill the next piece. A lone point draws
// nothing, and the empty check keeps end() - 1 valid.
template <class Point>
void FlushCurveGraphicsPolyline(Graphics::IDrawSurface& surface, std::vector<Point>& points)
{
    if (points.size() >= 2)
        surface.DrawPolyline(points.data(), static_cast<int>(points.size()));
    if (!points.empty())
        points.erase(points.begin(), points.end() - 1);
}

// Whole pixels: a distance and a value round to the nearest pixel; across the horizontal graph a value counts
// down from the top row once rounded.
struct SWholePixels
{
    typedef Core::C2DPoint Point;
    static int Along(double distance) { return SkinWidget::RoundLimitedPixel(distance); }
    // With 100 pixels across, a value of 30.4 rounds to 30 and lands on row 99 - 30 = 69 of a
    // horizontal graph, or on column 30 of a vertical one.
    static int Across(double value, int across, bool vertical)
    {
        const int pixel = SkinWidget::RoundLimitedPixel(value);
        return vertical ? pixel : (across - 1) - pixel;
    }
    static Point At(int along, int across, bool vertical)
    {
        return vertical ? Point(across, along) : Point(along, across);
    }
};

// Float pixels (anti-aliased drawing): a value counts down from the top row before it becomes a float.
struct SFloatPixels
{
    typedef Core::C2DFloatPoint Point;
    static float Along(double distance) { return CurveGraphicsFloatPixel(distance); }
    // The fraction survives here: 30.4 of 100 pixels across gives 99 - 30.4 = 68.6 on a horizontal
    // graph.
    static float Across(double value, int across, bool vertical)
    {
        return CurveGraphicsFloatPixel(vertical ? value : (across - 1) - value);
    }
    static Point At(float along, float across, bool vertical)
    {
        return vertical ? Point(across, along) : Point(along, across);
    }
};

} // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer)
    : m_Viewer(viewer), m_Color(0, 0, 0), m_PenStyle(0), m_GraphStyle(GraphStyleCurve), m_ClampToRange(false),
      m_SampleRate(1.0f), m_AntiAlias(false), m_ExtraPixelsCommand(&m_ExtraPixelsEvent, &Core::CEventProvider::Notify),
      m_RedrawCommand(this, &CCurveGraphics::OnViewerChanged)
{
    // Extra pixels depend on both zoom and size, so one command listens to both events and
    // forwards them to m_ExtraPixelsEvent.
    m_Viewer.GetChangeEvent().AddListener(m_RedrawCommand);
    m_Viewer.GetZoomChangedEvent().AddListener(m_ExtraPixelsCommand);
    GetSizeEvent().AddListener(m_ExtraPixelsCommand);
}

CCurveGraphics::~CCurveGraphics()
{
    // The commands are members, so they must leave the events before they are destroyed.
    GetSizeEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_Viewer.GetZoomChangedEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_Viewer.GetChangeEvent().RemoveListener(&m_RedrawCommand);
}

void CCurveGraphics::OnViewerChanged()
{
    RequestRedraw();
}

void CCurveGraphics::SetColor(const Core::CRGBColor& color)
{
    SetAndRedraw(m_Color, color);
}

void CCurveGraphics::SetPenStyle(int penStyle)
{
    SetAndRedraw(m_PenStyle, penStyle);
}

void CCurveGraphics::SetGraphStyle(int graphStyle)
{
    SetAndRedraw(m_GraphStyle, graphStyle);
}

void CCurveGraphics::SetClampToRange(bool clamp)
{
    SetAndRedraw(m_ClampToRange, clamp);
}

// Samples per pixel along x, used on a continuous axis only; a stepped axis takes one sample per
// visible step.
void CCurveGraphics::SetSampleRate(float sampleRate)
{
    SetAndRedraw(m_SampleRate, sampleRate);
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
    SetAndRedraw(m_AntiAlias, antiAlias);
}

// The width the zoomed content has beyond the visible one: a zoom of 2.5 on 200 pixels gives 300,
// and a zoom of 1 gives 0.
double CCurveGraphics::GetXExtraPixels() const
{
    return (m_Viewer.GetXAxisConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CCurveGraphics::GetYExtraPixels() const
{
    return (m_Viewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

bool CCurveGraphics::IsTransparent() const
{
    return true;
}

double CCurveGraphics::GetPosition(double xPosition) const
{
    return m_Viewer.GetPositionAt(xPosition, m_ClampToRange);
}

// Finds the number of samples and their distance in pixels; false means that nothing can be drawn.
// On a continuous axis 200 pixels long, a rate of 0.5 gives 100 samples 2 pixels apart. On a
// stepped axis, 5 steps over 201 pixels lie 50 apart, the first and last on the end pixels.
bool CCurveGraphics::GetSampling(int width, int height, bool vertical, SSampling& sampling) const
{
    const int steps = Math::TruncateToInt(m_Viewer.GetXAxisConfig().GetVisiblePositionsCount());
    double horizontalStep;
    double verticalStep;
    if (steps == -1)
    {
        // The rate is a divisor below, so zero and NaN are refused here; a negative rate yields a
        // negative count, which the last check refuses.
        if (!(m_SampleRate != 0.0f) || !IsCurveGraphicsNumber(m_SampleRate))
            return false;
        const float length = static_cast<float>(vertical ? height : width);
        sampling.m_Count = Math::TruncateToInt(length * m_SampleRate + 0.5f);
        horizontalStep = verticalStep = 1.0f / m_SampleRate;
    }
    else
    {
        // A single step would make the divisor steps - 1 zero.
        if (steps < 2)
            return false;
        sampling.m_Count = steps;
        horizontalStep = static_cast<double>(width - 1) / (steps - 1);
        verticalStep = static_cast<double>(height - 1) / (steps - 1);
    }
    // The negated comparisons refuse NaN as well as zero and negative steps.
    if (sampling.m_Count < 2 || !(horizontalStep > 0.0) || !(verticalStep > 0.0))
        return false;
    sampling.m_Step = vertical ? verticalStep : horizontalStep;
    return true;
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    (void)updateRegion;
    const int width = GetSize().GetWidth();
    const int height = GetSize().GetHeight();
    if (width <= 0 || height <= 0)
        return;
    const bool vertical = m_Viewer.IsVertical();
    // The x positions divide by the length along x less one.
    if ((vertical ? height : width) < 2)
        return;
    SSampling sampling;
    if (!GetSampling(width, height, vertical, sampling))
        return;
    // From here on, length runs along the x axis and across along the value axis, whichever way
    // the graph is turned.
    const int length = vertical ? height : width;
    const int across = vertical ? width : height;
    surface.SetTransparentMode(true);
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    if (m_GraphStyle == GraphStyleBars)
    {
        // The bars cover the whole length; the sample count (one more for the partial step at the end) bounds
        // them as well, so that a step too small to advance the distance cannot hold the loop.
        if (m_AntiAlias)
            DrawBars<SFloatPixels>(surface, length, across, vertical, sampling.m_Step);
        else
            DrawBars<SWholePixels>(surface, length, across, vertical, sampling.m_Step);
    }
    else if (m_AntiAlias)
        DrawPolyline<SFloatPixels>(surface, m_FloatPoints, length, across, vertical, sampling);
    else
        DrawPolyline<SWholePixels>(surface, m_Points, length, across, vertical, sampling);
}

// Collects one point per sample and sends them off in chunks. A sample without a number is left
// out rather than breaking the line, so the curve runs straight between its neighbours.
template <class TPixels>
void CCurveGraphics::DrawPolyline(Graphics::IDrawSurface& surface, std::vector<typename TPixels::Point>& points,
                                  int length, int across, bool vertical, const SSampling& sampling)
{
    points.clear();
    typename TPixels::Point last;
    bool haveLast = false;
    double distance = 0.0;
    for (int i = 0; i < sampling.m_Count; ++i)
    {
        if (i > 0)
            distance += sampling.m_Step;
        const double position = GetPosition(distance / (length - 1));
        if (!IsCurveGraphicsNumber(position))
            continue;
        last = TPixels::At(TPixels::Along(distance), TPixels::Across(position * (across - 1), across, vertical),
                           vertical);
        haveLast = true;
        points.push_back(last);
        if (points.size() >= kCurveGraphicsPolylineChunk)
            FlushCurveGraphicsPolyline(surface, points);
    }
    FlushCurveGraphicsPolyline(surface, points);
    // Sampling can stop short of the end: 100 samples 2 pixels apart on a length of 200 finish at
    // 198, so a closing line runs on to pixel 199. Without any valid sample there is no point to
    // start it from.
    if (!haveLast || !(distance < length - 1))
        return;
    const double end = GetPosition(1.0);
    if (!IsCurveGraphicsNumber(end))
        return;
    const auto closingValue = TPixels::Across(end * (across - 1), across, vertical);
    surface.DrawLine(last, TPixels::At(TPixels::Along(length - 1), closingValue, vertical));
}

// Draws one line per step from the y axis's default position to the curve, so values on either
// side of the default point in opposite directions. Without a numeric default there is no base
// line and nothing is drawn.
template <class TPixels>
void CCurveGraphics::DrawBars(Graphics::IDrawSurface& surface, int length, int across, bool vertical, double step)
{
    const double defaultPosition = m_Viewer.GetYAxisConfig().GetDefaultPosition(false);
    if (!IsCurveGraphicsNumber(defaultPosition))
        return;
    const auto base = TPixels::Across(defaultPosition * (across - 1), across, vertical);
    // Caps the loop by count as well as by distance: a length of 200 with a step of 2 gives 101,
    // more than the 100 bars needed.
    const double limit = static_cast<double>(length) / step + 1.0;
    int index = 0;
    for (double distance = 0.0; distance < length && index <= limit; distance += step, ++index)
    {
        const auto along = TPixels::Along(distance);
        // Taken from the converted pixel, not the raw distance, so a bar shows the curve's value
        // at the place where it is drawn.
        const double position = GetPosition(static_cast<double>(along) / (length - 1));
        if (!IsCurveGraphicsNumber(position))
            continue;
        const auto end = TPixels::Across(position * (across - 1), across, vertical);
        if (end == base)
            continue;
        surface.DrawLine(TPixels::At(along, base, vertical), TPixels::At(along, end, vertical));
    }
}

// Works in rows counted from the high end of the value axis, so a vertical graph's x is mirrored
// first. The x position comes from the point itself, independent of the sampling step.
bool CCurveGraphics::HitTest(const Core::C2DPoint& point) const
{
    const int width = GetSize().GetWidth();
    const int height = GetSize().GetHeight();
    const bool vertical = m_Viewer.IsVertical();
    const int length = vertical ? height : width;
    const int across = vertical ? width : height;
    if (length < 2 || across < 1)
        return false;
    // Measured down the value axis from its far end, as rows are measured down the horizontal graph.
    const int along = vertical ? point.GetY() : point.GetX();
    const int valuePoint = vertical ? (across - 1) - point.GetX() : point.GetY();
    const double position = GetPosition(static_cast<double>(along) / (length - 1));
    if (!IsCurveGraphicsNumber(position))
        return false;
    // With 101 pixels across, a position of 0.7 gives row 30.
    const int curve = SkinWidget::RoundLimitedPixel((across - 1) * (1.0 - position));
    // A band of four rows counts as the line: for a curve at 30, rows 28 to 31.
    if (m_GraphStyle != GraphStyleBars)
        return curve - 2 <= valuePoint && valuePoint < curve + 2;
    const double defaultPosition = m_Viewer.GetYAxisConfig().GetDefaultPosition(false);
    if (!IsCurveGraphicsNumber(defaultPosition))
        return false;
    const int base = SkinWidget::RoundLimitedPixel((across - 1) * (1.0 - defaultPosition));
    // A hit lies between the base and the curve's end. With the base at 50, a curve at 30 accepts
    // rows 30 to 49, and a curve at 80 accepts 50 to 80.
    return valuePoint < base ? valuePoint > curve - 1 : valuePoint < curve + 1;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
