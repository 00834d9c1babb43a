#pragma once

#include "Zolva/Widgets/TPushUserControl.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The user control of toggle switches, which are momentary: the parameter sits at the end of its range (position
// 1) exactly while the switch is held down, by the left button or by Return, an arrow, Page Up or Page Down, and
// goes back to the start (position 0) when it is let go. Each press and release is one gesture. Leaving the switch
// with the button held lets it go; coming back before the button is released presses it again. A double click
// is one more press and release. A disabled control keeps the parameter while the look still follows the press.
//
// Every event is passed on to the next targets after handling. The control and the state outlive this control.
// GUI thread only.
class CToggleSwitchUserControl : public TPushUserControl<CToggleSwitchUserControl>
{
public:
    CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             Controls::CParamControl& control, CPushableWidgetState& state);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    void OnFocusLost(const GUI::IEvent& event) override;

    // Down: begins the gesture, sets the range end and shows the pushed look. Up: sets the range start, ends the
    // gesture and leaves the pushed look. Nothing when the switch already is in that position.
    void SetPressed(bool pressed);
    bool IsPressed() const { return m_Pressed; }

private:
    friend class TPushUserControl<CToggleSwitchUserControl>;
    bool IsHeld() const { return m_Pressed; }
    void Repush() { SetPressed(true); }
    void Unpush() { SetPressed(false); }
    // Return, the arrows, Page Up and Page Down.
    static bool IsOwnKey(const GUI::IKeyEvent& event);

    bool m_Pressed;
    Controls::CParamControl& m_Control;
    CPushableWidgetState& m_State;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
