#include "Zolva/Widgets/Knobs/CParamKnobMouseControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                               CPushableWidgetState& state, Controls::CParamControl& control)
    : GUI::CMouseTarget(next), m_Widget(widget), m_Control(control), m_State(state), m_Dragging(false),
      m_LastFine(false), m_ResetModifier(SkinWidget::ModifierOption), m_StartPosition(0.0), m_PixelRange(60.0),
      m_Horizontal(false)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

void CParamKnobMouseControl::SetFineModeFrom(bool shift)
{
    m_Control.SetFineMode(shift);
}

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    if (event.IsModifierDown(m_ResetModifier))
    {
        m_Control.BeginCapture();
        m_Control.ResetToDefault();
        m_Control.EndCapture();
    }
    else
    {
        m_Dragging = true;
        m_StartPosition = m_Control.GetPosition();
        m_StartPoint = event.GetPosition();
        m_LastPoint = m_StartPoint;
        m_LastFine = m_Control.IsFineMode();
        m_Control.BeginCapture();
        m_State.SetPushed(true);
    }
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    m_Dragging = false;
    m_Control.EndCapture();
    m_State.SetPushed(false);
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    Core::C2DPoint point = event.GetPosition();
    GUI::ClientToScreen(m_Widget, point);
    ParamKnob::OpenFineEditDialog(m_Dialog, m_Control, m_Widget, point);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_Control.EndCapture();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
        const bool fine = m_Control.IsFineMode();
        const Core::C2DPoint point = event.GetPosition();
        // A change of the fine mode starts a new segment from where the pointer and the value are now.
        if (fine != m_LastFine)
        {
            m_StartPoint = m_LastPoint;
            m_StartPosition = m_Control.GetPosition();
        }
        if (m_PixelRange != 0.0)
        {
            const int travel = m_Horizontal ? point.GetX() - m_StartPoint.GetX() : m_StartPoint.GetY() - point.GetY();
            m_Control.SetNormalizedValue(m_StartPosition + ParamKnob::GetFineFactor(m_Control) * travel / m_PixelRange);
        }
        m_LastPoint = point;
        m_LastFine = fine;
    }
    GUI::CMouseTarget::OnMouseDrag(event);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    const int delta = event.GetDelta();
    const double step = ParamKnob::GetPositionStep(m_Control);
    double change = 0.0;
    if (step >= 0.0)
        change = delta * step;
    else if (m_PixelRange != 0.0)
        change = ParamKnob::GetFineFactor(m_Control) * delta / m_PixelRange;
    m_Control.BeginCapture();
    // A single position (a step of 0) writes nothing: its position would snap the value to the first one.
    if (step != 0.0)
        m_Control.SetNormalizedValue(m_Control.GetPosition() + change);
    m_Control.EndCapture();
    m_Control.SetFineMode(false);
    GUI::CMouseTarget::OnMouseWheel(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
