/*
 * Writes the values of an axis as text labels, reusing one text drawer for all of them. Draw works
 * out the step and the starting position, then calls DrawLabel outward in both directions;
 * DrawLabel puts the value into the shared label parameter, reads the text size and shifts the
 * surface. The value must therefore be set before the size is read. Label positions are not kept
 * between draws, so a changed setting or configuration needs only a redraw request.
 */
#include "Zolva/Widgets/CGUIRulerGraphics.h"

#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& config)
    : m_Orientation(Horizontal), m_Config(config), m_Margin(0), m_Centered(true), m_TextViewer(m_LabelParam),
      m_TextDrawer(m_TextViewer), m_RedrawCommand(this, &CGUIRulerGraphics::OnConfigChanged)
{
    m_TextDrawer.SetTransparent(true);
    // DrawLabel takes the drawer's size as the label's size, so the drawer must fit its text for
    // centring and right alignment to hold.
    m_TextDrawer.SetFitToText(true);
    m_Config.GetConfigChangedEvent().AddListener(m_RedrawCommand);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
    m_Config.GetConfigChangedEvent().RemoveListener(&m_RedrawCommand);
}

void CGUIRulerGraphics::OnConfigChanged()
{
    RequestRedraw();
}

bool CGUIRulerGraphics::HitTest(const Core::C2DPoint& point) const
{
    (void)point;
    return true;
}

bool CGUIRulerGraphics::IsTransparent() const
{
    return true;
}

void CGUIRulerGraphics::SetColor(const Core::CRGBColor& color)
{
    if (color == m_TextDrawer.GetTextColor())
        return;
    m_TextDrawer.SetTextColor(color);
    RequestRedraw();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
    m_TextDrawer.SetFont(font);
    RequestRedraw();
}

void CGUIRulerGraphics::SetOrientation(int orientation)
{
    SetAndRedraw(m_Orientation, orientation);
}

void CGUIRulerGraphics::SetMargin(int margin)
{
    SetAndRedraw(m_Margin, margin);
}

void CGUIRulerGraphics::SetCentered(bool centered)
{
    SetAndRedraw(m_Centered, centered);
}

void CGUIRulerGraphics::FitHeightToText()
{
    m_TextDrawer.UpdateFitSize();
    const int height = m_TextDrawer.GetSize().GetHeight();
    if (height != 0)
        SetSize(Core::C2DSize(GetSize().GetWidth(), height));
}

void CGUIRulerGraphics::DrawLabel(Graphics::IDrawSurface& surface, double position, int firstHeight)
{
    m_LabelParam.SetValue(m_Config.PositionToValue(position));
    const int width = GetSize().GetWidth();
    const int height = GetSize().GetHeight();
    const int textWidth = m_TextDrawer.GetSize().GetWidth();
    Core::C2DVector offset;
    if (m_Orientation == Horizontal)
    {
        // With width 101, margin 10 and position 0.25, x is 10 + 80 * 0.25 = 30; a centred label
        // 20 pixels wide then starts at 20.
        const int x = m_Margin + SkinWidget::RoundLimitedPixel((width - 2 * m_Margin - 1) * position);
        offset = Core::C2DVector(m_Centered ? x - textWidth / 2 : x, 0);
    }
    else
    {
        const int y = (height - m_Margin) - SkinWidget::RoundLimitedPixel((height - 2 * m_Margin - 1) * position);
        // Centring uses the default value's label height for every label, so labels of differing
        // height keep even spacing.
        offset = Core::C2DVector((width - 1) - textWidth, m_Centered ? y - firstHeight / 2 : y);
    }
    surface.Translate(offset);
    m_TextDrawer.Draw(surface, nullptr);
    // Translations add up, so the shift is undone before the next label.
    surface.Translate(Core::C2DVector(-offset.GetDX(), -offset.GetDY()));
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    (void)updateRegion;
    surface.SetTransparentMode(true);
    double steps = m_Config.GetVisiblePositionsCount();
    if (steps == -1.0)
        steps = GetSize().GetWidth();
    // More labels than pixels along the ruler would cover one another: one per pixel at most.
    const int length = m_Orientation == Horizontal ? GetSize().GetWidth() : GetSize().GetHeight();
    if (steps > length)
        steps = length;
    // The negated test also rejects NaN; exactly one step would divide by zero below.
    if (!(steps > 1.0))
        return;
    const double origin = m_Config.GetDefaultPosition(false);
    if (!(origin == origin))
        return;
    m_LabelParam.GetParamInfo().CopyFrom(*m_Config.GetParamInfo());
    const double step = 1.0 / (steps - 1.0);
    const double half = step / 2.0;

    m_LabelParam.SetValue(m_Config.PositionToValue(origin));
    const int firstHeight = m_TextDrawer.GetSize().GetHeight();
    DrawLabel(surface, origin, firstHeight);
    // Labels more than one axis length before the axis lie outside the ruler: each walk starts at the last step
    // before that.
    double first = 1.0;
    // With origin -3 and step 0.25, first becomes floor(2 / 0.25) = 8, so the walk starts at
    // position -1.
    if (origin < -1.0 - step)
        first = std::floor((-1.0 - origin) / step);
    // With 5 steps and origin 0.5 the step is 0.25: this walk draws 0.75 and 1.0 and stops at
    // 1.25, which is past 1.125; the second walk draws 0.25 and 0. The half step keeps an end
    // label that rounding has pushed slightly past 1.
    for (double index = first; index - first <= 2.0 * steps + 4.0; ++index)
    {
        const double position = origin + index * step;
        if (!(position <= 1.0 + half))
            break;
        DrawLabel(surface, position, firstHeight);
    }
    first = 1.0;
    if (origin > 2.0 + step)
        first = std::floor((origin - 2.0) / step);
    for (double index = first; index - first <= 2.0 * steps + 4.0; ++index)
    {
        const double position = origin - index * step;
        if (!(position >= -half))
            break;
        DrawLabel(surface, position, firstHeight);
    }
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
