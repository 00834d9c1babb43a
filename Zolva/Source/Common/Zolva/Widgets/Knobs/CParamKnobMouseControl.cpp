/*
 * Turns left-button drags and wheel notches into values of one parameter control. BeginDrag opens
 * the capture, shows the widget pushed and stores the start position; DragBy sets the value from
 * that start plus the travel, not from the last value; OnLeftButtonUp closes the capture and
 * releases the widget. A wheel event is a complete gesture of its own.
 */
#include "Zolva/Widgets/Knobs/CParamKnobMouseControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                               CPushableWidgetState& state, Controls::CParamControl& control)
    : TParamDragMouseControl(next, widget, {&control}), m_Control(control), m_State(state), m_StartPosition(0.0),
      m_PixelRange(60.0), m_Horizontal(false)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

void CParamKnobMouseControl::SetFineModeFrom(bool shift)
{
    m_Control.SetFineMode(shift);
}

bool CParamKnobMouseControl::IsFine() const
{
    return m_Control.IsFineMode();
}

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    // Set before the base class handles the press, so that a drag begun there already has the
    // right fine factor.
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    TParamDragMouseControl::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::BeginDrag(const GUI::IMouseEvent&)
{
    m_StartPosition = m_Control.GetPosition();
    m_Control.BeginCapture();
    m_State.SetPushed(true);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    StopDragging();
    m_Control.EndCapture();
    m_State.SetPushed(false);
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

// Makes the current position the new start. Without it a change of the fine factor would rescale
// travel already made: 30 pixels over a range of 60 are 0.5, but only 0.05 at a fine ratio of 10.
void CParamKnobMouseControl::RestartSegment()
{
    m_StartPosition = m_Control.GetPosition();
}

void CParamKnobMouseControl::DragBy(int right, int up)
{
    if (m_PixelRange != 0.0)
        m_Control.SetNormalizedValue(m_StartPosition +
                                     ParamKnob::GetFineFactor(m_Control) * (m_Horizontal ? right : up) / m_PixelRange);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    m_Control.BeginCapture();
    ParamKnob::MoveByNotches(m_Control, event.GetDelta(), m_PixelRange);
    m_Control.EndCapture();
    // No button release follows a wheel event to update the fine mode, so it is cleared here.
    m_Control.SetFineMode(false);
    GUI::CMouseTarget::OnMouseWheel(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
