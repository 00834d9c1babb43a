/*
 * Steps a parameter control through its positions by click or key. Press opens a capture and sets
 * the pushed state; Release sets the position given by GetNextPosition and closes both through
 * Unpush. The pushed state doubles as the mark of a capture opened by Press, so the two must
 * change together. Resets bypass this path and leave the pushed state alone.
 */
#include "Zolva/Widgets/Buttons/CButtonUserControl.h"

#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                       GUI::ILightWidget& widget, Controls::CParamControl& control,
                                       CPushableWidgetState& state)
    : TPushUserControl(nextMouse, nextKeyboard), m_Widget(widget), m_Control(control), m_State(state), m_Loop(true),
      m_ResetModifier(SkinWidget::ModifierOption)
{
}

double CButtonUserControl::GetNextPosition(double position, int count, bool loop)
{
    if (count <= 1)
        return -1.0;
    // In single precision, as the steps of the stored skins were always computed.
    const float last = static_cast<float>(count - 1);
    // Adding 0.5 before truncating picks the nearest index. With 5 positions, last is 4: position
    // 0.5 gives 2.5, index 2, and the result 3 / 4 = 0.75. Position 1.0 gives index 4, which is
    // not below last, so the loop flag decides.
    const int index = Math::TruncateToInt(last * static_cast<float>(position) + 0.5f);
    if (static_cast<float>(index) < last)
        return (index + 1) / static_cast<double>(last);
    return loop ? 0.0 : -1.0;
}

void CButtonUserControl::Press()
{
    // A held key may report several presses; returning here keeps one BeginCapture for the one
    // EndCapture in Unpush.
    if (m_State.IsPushed())
        return;
    m_Control.BeginCapture();
    m_State.SetPushed(true);
}

void CButtonUserControl::Release(bool inside)
{
    // After Unpush the capture is already closed, so a late release neither steps nor ends it
    // twice.
    if (!m_State.IsPushed())
        return;
    if (inside)
    {
        const int count = Math::TruncateToInt(m_Control.GetVisiblePositionsCount());
        const double next = GetNextPosition(m_Control.GetPosition(), count, m_Loop);
        // The -1 of GetNextPosition means there is no step, and the parameter keeps its value.
        if (next >= 0.0)
            m_Control.SetNormalizedValue(next);
    }
    // Runs on every release of a pushed button, stepped or not, and after the value is set, so
    // that the change lies inside the capture.
    Unpush();
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierDown(SkinWidget::ModifierShift));
    // A reset click does not set the pushed state, so if the button was not already pushed, the
    // matching button-up finds nothing to release and does not step away from the default.
    if (event.IsModifierDown(m_ResetModifier))
    {
        m_Control.BeginCapture();
        m_Control.ResetToDefault();
        m_Control.EndCapture();
    }
    else
        Press();
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    m_Control.SetFineMode(event.IsModifierDown(SkinWidget::ModifierShift));
    Release(m_Widget.IsMouseOver());
    ForgetHold();
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // Both handlers also forward their event, so the next targets get a down and an up before the
    // double click.
    OnLeftButtonDown(event);
    OnLeftButtonUp(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    // This capture stays open until OnRightButtonUp closes it.
    m_Control.BeginCapture();
    m_Control.ResetToDefault();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_Control.EndCapture();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

bool CButtonUserControl::IsHeld() const
{
    return m_State.IsPushed();
}

void CButtonUserControl::Unpush()
{
    m_Control.EndCapture();
    m_State.SetPushed(false);
}

bool CButtonUserControl::IsPushKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // The range test relies on the arrow and page key codes lying together from KeyUp to
    // KeyPageDown.
    return code == SkinWidget::KeyReturn || (code >= SkinWidget::KeyUp && code <= SkinWidget::KeyPageDown);
}

bool CButtonUserControl::IsOwnKey(const GUI::IKeyEvent& event)
{
    return IsPushKey(event) || ParamKnob::GetKeyCharacter(event) == 'd';
}

void CButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (ParamKnob::GetKeyCharacter(event) == 'd')
        m_Control.ResetToDefault();
    else if (IsPushKey(event))
        Press();
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    // A key has no pointer position, so its release counts as inside; 'd' did its work at key-down
    // and needs nothing here.
    if (IsPushKey(event))
        Release(true);
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
