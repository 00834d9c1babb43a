#pragma once

#include "Zolva/Widgets/TPushUserControl.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The user control of parameter buttons: each click steps the parameter to its next position, wrapping to the
// first after the last while looping (the default). The press begins the gesture and shows the pushed look;
// releasing over the button steps and ends it. Leaving the button with the button held ends the gesture without
// stepping and coming back begins it again. Return, the arrows, Page Up and Page Down push on their first press
// and step once at their release; 'd' (lower case only) resets without a gesture bracket; the reset modifier
// with a left click and the right button reset inside a gesture.
//
// Every event is passed on to the next targets after handling. The widget, the control and the state outlive
// this control. GUI thread only.
class CButtonUserControl : public TPushUserControl<CButtonUserControl>
{
public:
    CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::ILightWidget& widget,
                       Controls::CParamControl& control, CPushableWidgetState& state);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // One more click: the press, then the release.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

    void SetLoop(bool loop) { m_Loop = loop; }
    bool GetLoop() const { return m_Loop; }
    // The modifier index (SkinWidget::EModifierIndex) that makes a left click a reset; Option by default.
    void SetResetModifierKey(int modifier) { m_ResetModifier = modifier; }
    int GetResetModifierKey() const { return m_ResetModifier; }

    // The step of a release over the button from a position, on count positions: the next position, or 0 after
    // the last while looping; -1 (nothing to set) after the last without looping and for a count of 1 or less.
    static double GetNextPosition(double position, int count, bool loop);

    // True for Return, the arrows, Page Up and Page Down: the keys that push buttons and switches.
    static bool IsPushKey(const GUI::IKeyEvent& event);

private:
    friend class TPushUserControl<CButtonUserControl>;
    void Press();
    void Release(bool inside);
    bool IsHeld() const;
    void Repush() { Press(); }
    void Unpush();
    // 'd', Return, the arrows, Page Up and Page Down.
    static bool IsOwnKey(const GUI::IKeyEvent& event);

    GUI::ILightWidget& m_Widget;
    Controls::CParamControl& m_Control;
    CPushableWidgetState& m_State;
    bool m_Loop;
    int m_ResetModifier;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
