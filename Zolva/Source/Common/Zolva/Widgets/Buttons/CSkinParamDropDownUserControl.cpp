/*
 * Adds parameter gestures to a menu button and then passes each event to the base targets, which
 * were given the next controls. A key press runs from OnKeyDown through Step, which opens a
 * capture, and OnKeyUp closes it for the keys that IsOwnKey accepts.
 */
#include "Zolva/Widgets/Buttons/CSkinParamDropDownUserControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse,
                                                             GUI::IKeyboardTarget* nextKeyboard,
                                                             Controls::CParamControl& control)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_pNextKeyboard(nextKeyboard),
      m_Control(control)
{
}

void CSkinParamDropDownUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
    m_Control.EndCapture();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

// The range test relies on the four arrow codes being contiguous. The test for a character above 0
// matters because strchr also finds the terminating null, so 0 would otherwise match.
bool CSkinParamDropDownUserControl::IsOwnKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code >= SkinWidget::KeyUp && code <= SkinWidget::KeyRight)
        return true;
    const int character = ParamKnob::GetKeyCharacter(event);
    return character > 0 && std::strchr("+-Dd", character) != nullptr;
}

bool CSkinParamDropDownUserControl::WantsKeyEvent(const GUI::IKeyEvent& event)
{
    return IsOwnKey(event) || GUI::CKeyboardTarget::WantsKeyEvent(event);
}

// One entry is 1 / (count - 1) of the range: with 5 positions, Step(1) at position 0.25 asks for
// 0.5. The capture opens before the count is checked, as OnKeyUp ends it whether or not the value
// moved.
void CSkinParamDropDownUserControl::Step(int entries)
{
    m_Control.BeginCapture();
    const int count = m_Control.GetPositionsCount();
    if (count >= 2)
        m_Control.SetNormalizedValue(m_Control.GetPosition() + entries / static_cast<double>(count - 1));
}

void CSkinParamDropDownUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // Only '+' and '-' follow the reversal; the arrows keep to the order of the list.
    const int up = m_Control.IsReverse() ? -1 : 1;
    switch (static_cast<int>(event.GetKeyCode()))
    {
    case SkinWidget::KeyUp:
    case SkinWidget::KeyLeft:
        Step(-1);
        break;
    case SkinWidget::KeyDown:
    case SkinWidget::KeyRight:
        Step(1);
        break;
    default:
        switch (ParamKnob::GetKeyCharacter(event))
        {
        case '+':
            Step(up);
            break;
        case '-':
            Step(-up);
            break;
        case 'd':
        case 'D':
            m_Control.ResetToDefault();
            break;
        default:
            break;
        }
        break;
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CSkinParamDropDownUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsOwnKey(event))
        m_Control.EndCapture();
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
