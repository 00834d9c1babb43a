#pragma once

#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Input/CMouseTarget.h"

namespace Zolva {
namespace DataModel {
namespace Controls {
class CParamControl;
} // namespace Controls

namespace GUIWidgets {
class CPushableWidgetState;

// The user control of toggle switches, which are momentary: the parameter sits at the end of its range (position
// 1) exactly while the switch is held down, by the left button or by Return, an arrow, Page Up or Page Down, and
// goes back to the start (position 0) when it is let go. Each press and release is one gesture. Leaving the switch
// with the button held lets it go; coming back before the button is released presses it again. A double click
// is one more press and release. A disabled control keeps the parameter while the look still follows the press.
//
// Every event is passed on to the next targets after handling. The control and the state outlive this control.
// GUI thread only.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             Controls::CParamControl& control, CPushableWidgetState& state);

    CToggleSwitchUserControl(const CToggleSwitchUserControl&) = delete;
    CToggleSwitchUserControl& operator=(const CToggleSwitchUserControl&) = delete;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    void OnMouseLeave(const GUI::IEvent& event) override;

    // Return, the arrows, Page Up and Page Down; otherwise the next target's answer.
    bool WantsKeyEvent(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    void OnFocusLost(const GUI::IEvent& event) override;

    // Down: begins the gesture, sets the range end and shows the pushed look. Up: sets the range start, ends the
    // gesture and leaves the pushed look. Nothing when the switch already is in that position.
    void SetPressed(bool pressed);
    bool IsPressed() const { return m_Pressed; }

private:
    bool m_Pressed;
    bool m_HeldOutside;
    Controls::CParamControl& m_Control;
    CPushableWidgetState& m_State;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
