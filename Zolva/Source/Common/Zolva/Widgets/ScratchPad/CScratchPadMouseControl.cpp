#include "Zolva/Widgets/ScratchPad/CScratchPadMouseControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::CParamControl& x, Controls::CParamControl& y,
                                                 Controls::CParamControl& z)
    : GUI::CMouseTarget(next), m_Widget(widget), m_X(x), m_Y(y), m_Z(z), m_Dragging(false), m_LastFine(false),
      m_ResetModifier(SkinWidget::ModifierOption), m_StartX(0.0), m_StartY(0.0), m_XRange(40.0), m_YRange(40.0),
      m_ZRange(40.0), m_ZEnabled(true)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

int CScratchPadMouseControl::GetXPixelRange() const
{
    return static_cast<int>(m_XRange + 0.5);
}

int CScratchPadMouseControl::GetYPixelRange() const
{
    return static_cast<int>(m_YRange + 0.5);
}

int CScratchPadMouseControl::GetZPixelRange() const
{
    return static_cast<int>(m_ZRange + 0.5);
}

void CScratchPadMouseControl::SetFineModeFrom(bool shift)
{
    m_X.SetFineMode(shift);
    m_Y.SetFineMode(shift);
}

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (event.IsModifierDown(m_ResetModifier))
    {
        m_X.BeginCapture();
        m_Y.BeginCapture();
        m_Z.BeginCapture();
        m_X.ResetToDefault();
        m_Y.ResetToDefault();
        m_Z.ResetToDefault();
        m_X.EndCapture();
        m_Y.EndCapture();
        m_Z.EndCapture();
    }
    else
    {
        m_Dragging = true;
        m_StartX = m_X.GetPosition();
        m_StartY = m_Y.GetPosition();
        m_StartPoint = event.GetPosition();
        m_LastPoint = m_StartPoint;
        SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
        m_LastFine = m_X.IsFineMode() || m_Y.IsFineMode();
        m_X.BeginCapture();
        m_Y.BeginCapture();
    }
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        m_Dragging = false;
        m_X.EndCapture();
        m_Y.EndCapture();
    }
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (m_ZEnabled)
    {
        Core::C2DPoint point = event.GetPosition();
        GUI::ClientToScreen(m_Widget, point);
        ParamKnob::OpenFineEditDialog(m_Dialog, m_Z, m_Widget, point);
    }
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    m_X.BeginCapture();
    m_X.ResetToDefault();
    m_Y.BeginCapture();
    m_Y.ResetToDefault();
    m_Z.BeginCapture();
    m_Z.ResetToDefault();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_X.EndCapture();
    m_Y.EndCapture();
    m_Z.EndCapture();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
        const bool fine = m_X.IsFineMode() || m_Y.IsFineMode();
        const Core::C2DPoint point = event.GetPosition();
        // A change of the fine mode starts a new segment from where the pointer and
        // the values are now.
        if (fine != m_LastFine)
        {
            m_StartPoint = m_LastPoint;
            m_StartX = m_X.GetPosition();
            m_StartY = m_Y.GetPosition();
        }
        const double kx = fine ? 1.0 / (m_X.GetFineRatio() > 1 ? m_X.GetFineRatio() : 1) : 1.0;
        const double ky = fine ? 1.0 / (m_Y.GetFineRatio() > 1 ? m_Y.GetFineRatio() : 1) : 1.0;
        if (m_XRange != 0.0)
            m_X.SetNormalizedValue(m_StartX + kx * (point.GetX() - m_StartPoint.GetX()) / m_XRange);
        if (m_YRange != 0.0)
            m_Y.SetNormalizedValue(m_StartY + ky * (m_StartPoint.GetY() - point.GetY()) / m_YRange);
        m_LastPoint = point;
        m_LastFine = fine;
    }
    GUI::CMouseTarget::OnMouseDrag(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    m_Z.BeginCapture();
    m_Z.SetFineMode(event.IsModifierDown(SkinWidget::ModifierShift));
    const int delta = event.GetDelta();
    const double step = ParamKnob::GetPositionStep(m_Z);
    double change = 0.0;
    if (step >= 0.0)
        change = delta * step;
    else if (m_ZRange != 0.0)
        change = ParamKnob::GetFineFactor(m_Z) * delta / m_ZRange;
    // A single position (a step of 0) writes nothing: its position would snap the value to the first one.
    if (step != 0.0)
        m_Z.SetNormalizedValue(m_Z.GetPosition() + change);
    m_Z.SetFineMode(false);
    m_Z.EndCapture();
    GUI::CMouseTarget::OnMouseWheel(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
