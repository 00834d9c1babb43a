/*
 * Paints a grid by walking each axis from its default position outward, once in each direction.
 * Draw reads the step count and default position from the configurations at every paint, turns the
 * count into a step in positions where 0 to 1 spans the drawer, and passes it to DrawSteps, which
 * converts positions to pixels and draws step and subdivision lines. Configuration changes request
 * a redraw, while zoom and size changes only notify the extra-pixels event.
 */
#include "Zolva/Widgets/CGridGraphics.h"

#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

namespace {

// The visible steps of an axis, the length in pixels when the axis is continuous (-1) or has more steps than that
// (a line in every pixel either way).
double GridGraphicsSteps(const Controls::IParamViewerConfig& config, int length)
{
    // Capping at the length makes the step 1 / (length - 1), exactly one pixel, and bounds the
    // work of a paint: 5000 steps on 200 pixels are walked as 200.
    const double steps = config.GetVisiblePositionsCount();
    return steps == -1.0 || steps > length ? static_cast<double>(length) : steps;
}

} // namespace

// The extra-pixels command holds the address of m_ExtraPixelsEvent, so that event must stay
// declared before the command: it is then built first and destroyed last.
CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig)
    : m_XConfig(xConfig), m_YConfig(yConfig), m_XGridEnabled(true), m_YGridEnabled(true), m_Color(0, 0, 0),
      m_PenStyle(0), m_OriginColor(0, 0, 0), m_OriginPenStyle(0), m_SubdivisionColor(0, 0, 0),
      m_SubdivisionPenStyle(0), m_XSubdivisions(0), m_YSubdivisions(0),
      m_ExtraPixelsCommand(&m_ExtraPixelsEvent, &Core::CEventProvider::Notify),
      m_RedrawCommand(this, &CGridGraphics::OnConfigChanged)
{
    m_XConfig.GetConfigChangedEvent().AddListener(m_RedrawCommand);
    m_YConfig.GetConfigChangedEvent().AddListener(m_RedrawCommand);
    m_XConfig.GetZoomChangedEvent().AddListener(m_ExtraPixelsCommand);
    m_YConfig.GetZoomChangedEvent().AddListener(m_ExtraPixelsCommand);
    GetSizeEvent().AddListener(m_ExtraPixelsCommand);
}

// The configurations outlive this drawer, so both commands are removed from their events here,
// while they still exist. Each AddListener in the constructor needs its RemoveListener here.
CGridGraphics::~CGridGraphics()
{
    GetSizeEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_YConfig.GetZoomChangedEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_XConfig.GetZoomChangedEvent().RemoveListener(&m_ExtraPixelsCommand);
    m_YConfig.GetConfigChangedEvent().RemoveListener(&m_RedrawCommand);
    m_XConfig.GetConfigChangedEvent().RemoveListener(&m_RedrawCommand);
}

void CGridGraphics::OnConfigChanged()
{
    RequestRedraw();
}

void CGridGraphics::SetXGridEnabled(bool enabled)
{
    SetAndRedraw(m_XGridEnabled, enabled);
}

void CGridGraphics::SetYGridEnabled(bool enabled)
{
    SetAndRedraw(m_YGridEnabled, enabled);
}

void CGridGraphics::SetColor(const Core::CRGBColor& color)
{
    SetAndRedraw(m_Color, color);
}

void CGridGraphics::SetOriginColor(const Core::CRGBColor& color)
{
    SetAndRedraw(m_OriginColor, color);
}

void CGridGraphics::SetSubdivisionColor(const Core::CRGBColor& color)
{
    SetAndRedraw(m_SubdivisionColor, color);
}

void CGridGraphics::SetPenStyle(int penStyle)
{
    SetAndRedraw(m_PenStyle, penStyle);
}

void CGridGraphics::SetOriginPenStyle(int penStyle)
{
    SetAndRedraw(m_OriginPenStyle, penStyle);
}

void CGridGraphics::SetSubdivisionPenStyle(int penStyle)
{
    SetAndRedraw(m_SubdivisionPenStyle, penStyle);
}

// Stores the count as given, so the getter returns it unchanged. DrawSteps limits it at each
// paint, against the length the axis has at that time.
void CGridGraphics::SetXSubdivisionsCount(int count)
{
    SetAndRedraw(m_XSubdivisions, count);
}

void CGridGraphics::SetYSubdivisionsCount(int count)
{
    SetAndRedraw(m_YSubdivisions, count);
}

// Zero at zoom 1; a zoom of 2.5 on a width of 200 gives 1.5 x 200 = 300.
double CGridGraphics::GetXExtraPixels() const
{
    return (m_XConfig.GetZoom() - 1.0) * GetSize().GetWidth();
}

double CGridGraphics::GetYExtraPixels() const
{
    return (m_YConfig.GetZoom() - 1.0) * GetSize().GetHeight();
}

bool CGridGraphics::HitTest(const Core::C2DPoint& point) const
{
    (void)point;
    return true;
}

bool CGridGraphics::IsTransparent() const
{
    return true;
}

void CGridGraphics::SetSubdivisionPen(Graphics::IDrawSurface& surface) const
{
    surface.SetPenColor(m_SubdivisionColor);
    surface.SetPenStyle(m_SubdivisionPenStyle);
}

void CGridGraphics::SetMainPen(Graphics::IDrawSurface& surface) const
{
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
}

void CGridGraphics::SetOriginPen(Graphics::IDrawSurface& surface) const
{
    surface.SetPenColor(m_OriginColor);
    surface.SetPenStyle(m_OriginPenStyle);
}

// Lines cross the whole drawer. The end point is one past the last pixel, since rows run from 0 to
// height - 1 and columns from 0 to width - 1.
void CGridGraphics::DrawLine(Graphics::IDrawSurface& surface, bool vertical, int width, int height, int at) const
{
    if (vertical)
        surface.DrawLine(Core::C2DPoint(at, 0), Core::C2DPoint(at, height));
    else
        surface.DrawLine(Core::C2DPoint(0, at), Core::C2DPoint(width, at));
}

void CGridGraphics::DrawSteps(Graphics::IDrawSurface& surface, bool vertical, int width, int height, double origin,
                              double step, int subdivisions)
{
    // Columns grow with the position, rows shrink with it.
    const int length = vertical ? width : height;
    // Position 0 falls on the first pixel and position 1 on the last, so 101 pixels give a span of
    // 100 and a step of 0.1 covers 10 pixels.
    const double span = length - 1;
    // More subdivision lines than pixels along the axis only draw the same pixels again: a skin's count of
    // billions would stall every paint.
    subdivisions = std::min(subdivisions, length);
    const auto coordinate = [&](double position) {
        const int pixel = SkinWidget::RoundLimitedPixel(span * position);
        return vertical ? pixel : (length - 1) - pixel;
    };
    // Whether the walk goes toward larger coordinates; the subdivisions of each interval are measured from its
    // step line back toward the origin.
    const bool increasing = vertical ? step > 0.0 : step < 0.0;
    const int towardOrigin = increasing ? -1 : 1;
    // Tests just the edge the walk is heading for. Lines still short of the opposite edge do not
    // end the walk, because later steps may enter the drawer.
    const auto outside = [&](int at) { return increasing ? at >= length : at < 0; };
    const double interval = std::fabs(step);

    // An origin far before the drawer: the walk starts at the last step before position -1 (lines before it
    // would lie outside); then the walk is bounded by the steps that cross the drawer.
    double position = origin;
    const double before = step > 0.0 ? -1.0 - origin : origin - 2.0;
    // Skips whole steps only, so the lines stay aligned with the origin: origin -5 with step 0.25
    // gives before = 4, skips 16 steps and resumes from -1.
    if (before > interval)
        position += step * std::floor(before / interval);
    // Guarantees an end even if adding the step no longer moves the position. A step of 0.25
    // allows index values up to 20, while the walk from -1 past 1 needs 9 steps.
    const double limit = 4.0 / interval + 4.0;
    int at = 0;
    for (double index = 0.0;; ++index)
    {
        position += step;
        at = coordinate(position);
        // Selected before the exit test so that the loop after the walk, which draws the remaining
        // subdivisions, already has the right pen.
        SetSubdivisionPen(surface);
        if (outside(at) || index > limit)
            break;
        // Offsets are measured from the step line at hand, not summed, so rounding errors do not
        // add up. With a 10 pixel interval, 4 subdivisions and at = 60 in a walk to the right, the
        // lines fall on 58, 56, 54 and 52.
        for (int k = 1; k <= subdivisions; ++k)
            DrawLine(surface, vertical, width, height,
                     at + towardOrigin * SkinWidget::RoundLimitedPixel((k * interval / (subdivisions + 1)) * span));
        SetMainPen(surface);
        DrawLine(surface, vertical, width, height, at);
    }
    // Here at is the first step beyond the edge, but part of its interval can still be visible. On
    // 101 columns with at = 105, a 10 pixel interval and 4 subdivisions, 103 and 101 are dropped
    // while 99 and 97 are drawn.
    for (int k = 1; k <= subdivisions; ++k)
    {
        const int line = at + towardOrigin * SkinWidget::RoundLimitedPixel((k * interval / (subdivisions + 1)) * span);
        if (!outside(line))
            DrawLine(surface, vertical, width, height, line);
    }
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    (void)updateRegion;
    const int width = GetSize().GetWidth();
    const int height = GetSize().GetHeight();
    // Leaves before SaveState, so that each save is matched by the restore at the end.
    if (width <= 0 || height <= 0)
        return;
    surface.SaveState();
    surface.SetTransparentMode(true);

    const double xSteps = GridGraphicsSteps(m_XConfig, width);
    const double xOrigin = m_XConfig.GetDefaultPosition(false);
    // The self-comparison is false only for a value that is not a number, which would give no
    // usable pixel.
    const bool xDrawn = m_XGridEnabled && width >= 2 && xOrigin == xOrigin;
    if (xDrawn && xSteps > 1.0)
    {
        // Dividing by the count less one puts a step on both ends: 11 steps give 0.1. The test for
        // more than one step also keeps the divisor above zero.
        const double step = 1.0 / (xSteps - 1.0);
        DrawSteps(surface, true, width, height, xOrigin, step, m_XSubdivisions);
        DrawSteps(surface, true, width, height, xOrigin, -step, m_XSubdivisions);
    }

    const double ySteps = GridGraphicsSteps(m_YConfig, height);
    const double yOrigin = m_YConfig.GetDefaultPosition(false);
    if (m_YGridEnabled && height >= 2 && yOrigin == yOrigin && ySteps > 1.0)
    {
        const double step = 1.0 / (ySteps - 1.0);
        SetOriginPen(surface);
        // Rows count downward while positions grow upward, hence the subtraction: with height 101,
        // an origin of 0.25 is drawn at row 75.
        DrawLine(surface, false, width, height, (height - 1) - SkinWidget::RoundLimitedPixel((height - 1) * yOrigin));
        DrawSteps(surface, false, width, height, yOrigin, step, m_YSubdivisions);
        DrawSteps(surface, false, width, height, yOrigin, -step, m_YSubdivisions);
    }

    // Drawn last so that no row line crosses over it. It needs no step size, so a single visible
    // step is enough.
    if (xDrawn && xSteps > 0.0)
    {
        SetOriginPen(surface);
        DrawLine(surface, true, width, height, SkinWidget::RoundLimitedPixel((width - 1) * xOrigin));
    }
    surface.RestoreState();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
