/*
 * Turns mouse and key events into presses and releases of an action button and runs the action at
 * one of the two. Press and Release update the pushed state first and then call Run, which
 * brackets the action with a capture. The pushed state also tells whether a press is open, and
 * mouse and keys share it. The action may delete this object, so a false result travels from Run
 * up to the handler, which must then return without touching a member or calling its base.
 */
#include "Zolva/Widgets/Buttons/CActionButtonUserControl.h"

#include "Zolva/DataModel/Controls/CActionControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::ILightWidget& widget, Controls::CActionControl& control,
                                                   CPushableWidgetState& state)
    : TPushUserControl(nextMouse, nextKeyboard), m_Widget(widget), m_ExecuteOnMouseDown(false), m_Control(control),
      m_State(state), m_Alive(std::make_shared<const bool>(true))
{
}

bool CActionButtonUserControl::Run()
{
    // True means "still alive", not "executed", so the callers carry on and pass the event along.
    if (!m_Widget.IsEnabled())
        return true;
    // This local copy stays valid on the stack when the action deletes the object and m_Alive with
    // it.
    const std::weak_ptr<const bool> alive(m_Alive);
    m_Control.BeginCapture();
    if (Objects::IConstAction* action = m_Control.GetAction())
        action->Execute();
    if (alive.expired())
        return false;
    m_Control.EndCapture();
    return true;
}

bool CActionButtonUserControl::Press()
{
    if (!m_State.IsPushed())
        m_State.SetPushed(true);
    return !m_ExecuteOnMouseDown || Run();
}

bool CActionButtonUserControl::Release(bool inside)
{
    // Without an open press, for example after Unpush, the action must not run.
    if (!m_State.IsPushed())
        return true;
    // The look is cleared before Run, because m_State may be out of reach afterwards.
    m_State.SetPushed(false);
    return !inside || m_ExecuteOnMouseDown || Run();
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (!Press())
        return;
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (!Release(m_Widget.IsMouseOver()))
        return;
    ForgetHold();
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // The short circuit matters: if the action ran in Press and deleted this object, Release is
    // not called.
    if (!Press() || !Release(m_Widget.IsMouseOver()))
        return;
    ForgetHold();
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

bool CActionButtonUserControl::IsHeld() const
{
    return m_State.IsPushed();
}

void CActionButtonUserControl::Repush()
{
    m_State.SetPushed(true);
}

void CActionButtonUserControl::Unpush()
{
    m_State.SetPushed(false);
}

bool CActionButtonUserControl::IsOwnKey(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == static_cast<GUI::EKeyCode>(SkinWidget::KeyReturn);
}

void CActionButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // The pushed test lets repeated key-downs of a held key through without running the action
    // again.
    if (IsOwnKey(event) && !m_State.IsPushed())
    {
        m_State.SetPushed(true);
        // The key runs the action where the mouse would: at the press with "execute on mouse down".
        if (m_ExecuteOnMouseDown && !Run())
            return;
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsOwnKey(event) && !Release(true))
        return;
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
