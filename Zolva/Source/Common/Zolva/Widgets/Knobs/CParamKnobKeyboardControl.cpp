/*
 * Turns key presses into moves of one parameter control. OnKeyDown sets the fine mode from Shift,
 * then moves the value through ParamKnob::StepInGesture, which opens a capture on the control;
 * OnKeyUp closes it when a step key is released, so presses and releases must both reach this
 * target. WantsKeyEvent claims the keys handled here and asks the base class about the others, and
 * handled events still go on to the base class.
 */
#include "Zolva/Widgets/Knobs/CParamKnobKeyboardControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                     Controls::CParamControl& control)
    : GUI::CKeyboardTarget(next), m_Control(control), m_PixelRange(60.0), m_Widget(widget)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

bool CParamKnobKeyboardControl::IsOwnKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // The range test relies on the arrow and page keys having codes from KeyUp to KeyPageDown.
    if (code == SkinWidget::KeyShift || (code >= SkinWidget::KeyUp && code <= SkinWidget::KeyPageDown))
        return true;
    const int character = ParamKnob::GetKeyCharacter(event);
    // The test for a positive character drops the -1 of a non-character key, and also 0, which
    // strchr would find as the end of the string.
    return character > 0 && std::strchr("+-DEde", character) != nullptr;
}

// Leaves out Shift, 'd' and 'e': they open no capture, so their release must not close one that a
// step key or a drag still holds.
bool CParamKnobKeyboardControl::IsStepKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code >= SkinWidget::KeyUp && code <= SkinWidget::KeyPageDown)
        return true;
    const int character = ParamKnob::GetKeyCharacter(event);
    return character == '+' || character == '-';
}

bool CParamKnobKeyboardControl::WantsKeyEvent(const GUI::IKeyEvent& event)
{
    return IsOwnKey(event) || GUI::CKeyboardTarget::WantsKeyEvent(event);
}

void CParamKnobKeyboardControl::Step(double steps, double factor)
{
    ParamKnob::StepInGesture(m_Control, steps, m_PixelRange, factor);
}

void CParamKnobKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // Comes before the switch because a step on a continuous control reads the fine mode for its
    // size.
    m_Control.SetFineMode(event.IsModifierDown(SkinWidget::ModifierShift));
    // The platform reports every repeat as a key press of its own: one step each.
    const double count = 1.0;
    const double signedCount = m_Control.IsReverse() ? -count : count;
    switch (static_cast<int>(event.GetKeyCode()))
    {
    case SkinWidget::KeyUp:
    case SkinWidget::KeyRight:
        Step(count, 1.0);
        break;
    case SkinWidget::KeyDown:
    case SkinWidget::KeyLeft:
        Step(-count, 1.0);
        break;
    case SkinWidget::KeyPageUp:
        // The ratio multiplies the step: with a ratio of 5 and 11 visible positions, one press
        // moves 5 x 0.1, half the range.
        Step(count, m_Control.GetCoarseRatio());
        break;
    case SkinWidget::KeyPageDown:
        Step(-count, m_Control.GetCoarseRatio());
        break;
    default:
        switch (ParamKnob::GetKeyCharacter(event))
        {
        case '+':
            Step(signedCount, 1.0);
            break;
        case '-':
            Step(-signedCount, 1.0);
            break;
        case 'd':
        case 'D':
            m_Control.ResetToDefault();
            break;
        case 'e':
        case 'E':
            ParamKnob::OpenFineEditDialog(m_Dialog, m_Control, m_Widget, GUI::GetScreenPosition(m_Widget));
            break;
        default:
            break;
        }
        break;
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    m_Control.SetFineMode(event.IsModifierDown(SkinWidget::ModifierShift));
    // Only the keys that began the gesture end it: Shift let go in mid-drag leaves the drag's gesture open.
    if (IsStepKey(event))
        m_Control.EndCapture();
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
