#pragma once

#include "Zolva/Widgets/TPushUserControl.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The user control of action buttons: a press shows the pushed look and a release over the button runs the
// action once (at the press instead, with "execute on mouse down"); leaving with the button held removes the
// look and coming back restores it, and a release outside runs nothing. Return pushes at its press and runs the
// action at its release (at the press with "execute on mouse down"). Each run is one gesture of the action
// control: begin, execute, end. A disabled widget (it follows the action's enabled state) runs nothing, by mouse
// or key; the look still follows the press.
//
// Every event is passed on to the next targets after handling. The widget, the action control and the state
// outlive this control, except that the action may delete the button with this control (a button that closes its
// own page or window): the handler then returns at once, touching none of them, and the gone control notifies no
// end of the gesture. GUI thread only; the action runs synchronously inside the handler.
class CActionButtonUserControl : public TPushUserControl<CActionButtonUserControl>
{
public:
    CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                             GUI::ILightWidget& widget, Controls::CActionControl& control, CPushableWidgetState& state);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // One more click: the press, then the release.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

    void SetExecuteOnMouseDown(bool executeOnMouseDown) { m_ExecuteOnMouseDown = executeOnMouseDown; }
    bool IsExecuteOnMouseDown() const { return m_ExecuteOnMouseDown; }

private:
    friend class TPushUserControl<CActionButtonUserControl>;
    bool IsHeld() const;
    void Repush();
    void Unpush();
    // Return.
    static bool IsOwnKey(const GUI::IKeyEvent& event);
    // Each answers false when the action deleted this control; the caller then returns at once.
    bool Press();
    bool Release(bool inside);
    // Begin, execute, end; nothing while the widget is disabled.
    bool Run();

    GUI::ILightWidget& m_Widget;
    bool m_ExecuteOnMouseDown;
    Controls::CActionControl& m_Control;
    CPushableWidgetState& m_State;
    // Expires with this control.
    std::shared_ptr<const bool> m_Alive;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
