#pragma once

#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The user control in front of a menu button's action-button control: the right button resets the parameter
// inside one gesture; Down and Right step to the next entry of the menu, Up and Left to the previous one, '+' and
// '-' step up and down the parameter's range (so toward the start of the list when the configuration is
// reversed), each key press beginning a gesture that its release ends; 'd' or 'D' resets without a gesture.
//
// Every event goes on to the next targets (the action button's control) after handling. The control outlives
// this one. GUI thread only.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    CSkinParamDropDownUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                  Controls::CParamControl& control);

    CSkinParamDropDownUserControl(const CSkinParamDropDownUserControl&) = delete;
    CSkinParamDropDownUserControl& operator=(const CSkinParamDropDownUserControl&) = delete;

    void OnRightButtonDown(const GUI::IMouseEvent& event) override;

    // The arrows, '+', '-', 'D' and 'd'; otherwise the next target's answer.
    bool WantsKeyEvent(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    static bool IsOwnKey(const GUI::IKeyEvent& event);
    // Begins the gesture and moves by entries (nothing on fewer than two positions).
    void Step(int entries);

    [[maybe_unused]] GUI::IKeyboardTarget* m_pNextKeyboard;
    Controls::CParamControl& m_Control;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
