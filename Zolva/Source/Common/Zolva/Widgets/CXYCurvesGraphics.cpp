/*
 * Samples two curves at the same evenly spaced positions and plots the value of one against the
 * value of the other. Draw limits the count, fills one of two reusable point arrays, integer or
 * float, and hands it to the surface as dots or a polyline. Curve changes request a redraw; zoom
 * and size changes only notify the extra-pixels event.
 */
#include "Zolva/Widgets/CXYCurvesGraphics.h"

#include "Zolva/DataModel/Controls/LimitDrawCount.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <cstddef>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Coordinates are held within this distance of the drawer so that (length - 1) - pixel cannot overflow; a value
// that is not a number counts as 0.
double LimitXYCurvesPixel(double value)
{
    // Tested first because a value that is not a number fails ordinary range comparisons and has
    // no defined conversion to an integer.
    if (!(value == value))
        return 0.0;
    return SkinWidget::LimitPixel(value);
}

} // namespace

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xCurveViewer, Controls::ICurveViewer& yCurveViewer)
    : m_XCurveViewer(xCurveViewer), m_YCurveViewer(yCurveViewer), m_Color(0, 0, 0), m_PenStyle(0),
      m_GraphStyle(Dots), m_ClampToRange(false), m_AntiAlias(false), m_PositionsCount(1024), m_pMessageLog(nullptr),
      m_ClampReported(false), m_ExtraPixelsCommand(&m_ExtraPixelsEvent, &Core::CEventProvider::Notify),
      m_RedrawCommand(this, &CXYCurvesGraphics::OnCurveChanged)
{
    m_XCurveViewer.GetChangeEvent().AddListener(m_RedrawCommand);
    m_YCurveViewer.GetChangeEvent().AddListener(m_RedrawCommand);
    m_XCurveViewer.GetZoomChangedEvent().AddListener(m_ExtraPixelsCommand);
    m_YCurveViewer.GetZoomChangedEvent().AddListener(m_ExtraPixelsCommand);
    GetSizeEvent().AddListener(m_ExtraPixelsCommand);
}

// Both viewers outlive this drawer, so its commands are taken off their events before they are
// destroyed.
CXYCurvesGraphics::~CXYCurvesGraphics()
{
    GetSizeEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_YCurveViewer.GetZoomChangedEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_XCurveViewer.GetZoomChangedEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_YCurveViewer.GetChangeEvent().RemoveListener(&m_RedrawCommand);
    m_XCurveViewer.GetChangeEvent().RemoveListener(&m_RedrawCommand);
}

void CXYCurvesGraphics::OnCurveChanged()
{
    RequestRedraw();
}

void CXYCurvesGraphics::SetColor(const Core::CRGBColor& color)
{
    SetAndRedraw(m_Color, color);
}

void CXYCurvesGraphics::SetPenStyle(int penStyle)
{
    SetAndRedraw(m_PenStyle, penStyle);
}

void CXYCurvesGraphics::SetGraphStyle(EGraphStyle graphStyle)
{
    SetAndRedraw(m_GraphStyle, graphStyle);
}

void CXYCurvesGraphics::SetClampToRange(bool clampToRange)
{
    SetAndRedraw(m_ClampToRange, clampToRange);
}

void CXYCurvesGraphics::SetPositionsCount(int positionsCount)
{
    SetAndRedraw(m_PositionsCount, positionsCount);
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
    SetAndRedraw(m_AntiAlias, antiAlias);
}

// Uses the value axis of the x curve, since that curve's values, not its x axis, run across the
// drawer. Zoom 3 on a width of 100 gives 200.
double CXYCurvesGraphics::GetXExtraPixels() const
{
    return (m_XCurveViewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetWidth();
}

double CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_YCurveViewer.GetYAxisConfig().GetZoom() - 1.0) * GetSize().GetHeight();
}

bool CXYCurvesGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CXYCurvesGraphics::IsTransparent() const
{
    return true;
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    // The stored count keeps what the skin asked for; the paint samples at most kMaxPositionsCount points.
    const int count = Controls::LimitDrawCount(m_PositionsCount, kMaxPositionsCount, "XY curves graph positions",
                                               m_pMessageLog, m_ClampReported);
    // One position would make the step below divide by zero. Returning here also comes before
    // SaveState, so no restore is owed.
    if (count <= 1)
        return;
    const Core::C2DSize size = GetSize();
    // The largest coordinate, not the size: 201 pixels give 200, so position 1 lands on the last
    // pixel.
    const double width = size.GetWidth() - 1;
    const double height = size.GetHeight() - 1;
    const std::size_t n = static_cast<std::size_t>(count);
    // Only the array for the current mode grows, and neither shrinks, so repeated paints reuse the
    // memory. Points left over from a larger count are not drawn, because count is what the
    // surface receives.
    if (m_AntiAlias && m_FloatPoints.size() < n)
        m_FloatPoints.resize(n);
    if (!m_AntiAlias && m_Points.size() < n)
        m_Points.resize(n);

    surface.SaveState();
    surface.SetTransparentMode(true);
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    // Count 5 gives a step of 0.25 and samples at 0, 0.25, 0.5, 0.75 and 1. The sum in t can
    // differ from these by rounding for other counts.
    const double step = 1.0 / (count - 1);
    double t = 0.0;
    for (std::size_t i = 0; i < n; ++i, t += step)
    {
        // Both curves are read at the same t, which is what pairs them into one point. The limit
        // must come before the conversion to integer pixels, where a huge value would overflow.
        const double x = LimitXYCurvesPixel(m_XCurveViewer.GetPositionAt(t, m_ClampToRange) * width);
        const double y = LimitXYCurvesPixel(m_YCurveViewer.GetPositionAt(t, m_ClampToRange) * height);
        // The y coordinate is flipped because rows count downward: with height 100, a position of
        // 0.3 is drawn at 70. The float branch keeps fractions of a pixel, the integer branch
        // rounds.
        if (m_AntiAlias)
            m_FloatPoints[i] = Core::C2DFloatPoint(static_cast<float>(x), static_cast<float>(height - y));
        else
            m_Points[i] = Core::C2DPoint(SkinWidget::RoundPixel(x),
                                         static_cast<int>(height) - SkinWidget::RoundPixel(y));
    }
    // The mode must match the array filled above, as the other one may be empty or hold points of
    // an earlier paint.
    if (m_AntiAlias && m_GraphStyle == Curve)
        surface.DrawPolyline(m_FloatPoints.data(), count);
    else if (m_AntiAlias)
        surface.DrawPoints(m_FloatPoints.data(), count);
    else if (m_GraphStyle == Curve)
        surface.DrawPolyline(m_Points.data(), count);
    else
        surface.DrawPoints(m_Points.data(), count);
    surface.RestoreState();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
