/*
 * Turns presses by button or key into a parameter that is 1 while held and 0 once released. The
 * press and release handlers go through SetPressed, whose m_Pressed flag is shared by mouse and
 * keys, and then pass the event to the next target. TPushUserControl reaches the same path through
 * Repush and Unpush.
 */
#include "Zolva/Widgets/Switches/CToggleSwitchUserControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Buttons/CButtonUserControl.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   Controls::CParamControl& control, CPushableWidgetState& state)
    : TPushUserControl(nextMouse, nextKeyboard), m_Pressed(false), m_Control(control), m_State(state)
{
}

void CToggleSwitchUserControl::SetPressed(bool pressed)
{
    // Repeated key-down events from a held key stop here, so each BeginCapture is matched by one
    // EndCapture.
    if (pressed == m_Pressed)
        return;
    m_Pressed = pressed;
    if (pressed)
    {
        m_Control.BeginCapture();
        m_Control.SetNormalizedValue(1.0);
        m_State.SetPushed(true);
    }
    else
    {
        // Written before EndCapture, so that the return to 0 belongs to the same gesture as the
        // press.
        m_Control.SetNormalizedValue(0.0);
        m_Control.EndCapture();
        m_State.SetPushed(false);
    }
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    SetPressed(true);
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    SetPressed(false);
    ForgetHold();
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // The next target gets a down, an up and then the double click, while the switch is pressed
    // and let go within this call.
    SetPressed(true);
    GUI::CMouseTarget::OnLeftButtonDown(event);
    SetPressed(false);
    ForgetHold();
    GUI::CMouseTarget::OnLeftButtonUp(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

bool CToggleSwitchUserControl::IsOwnKey(const GUI::IKeyEvent& event)
{
    return CButtonUserControl::IsPushKey(event);
}

void CToggleSwitchUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsOwnKey(event))
        SetPressed(true);
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsOwnKey(event))
        SetPressed(false);
    GUI::CKeyboardTarget::OnKeyUp(event);
}

void CToggleSwitchUserControl::OnFocusLost(const GUI::IEvent& event)
{
    GUI::CKeyboardTarget::OnFocusLost(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
