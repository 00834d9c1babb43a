#pragma once

#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Input/CMouseTarget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The press that leaves and comes back, shared by the user controls of buttons and switches: leaving the widget
// while it is held lets it go (TDerived::Unpush) and remembers the hold; coming back before the button is
// released holds it again (TDerived::Repush), and coming back after a release lets go of a hold that is left
// over. The release of the left button, wherever it happens, forgets the hold (ForgetHold). A key event is wanted
// when it is one of TDerived's own keys (TDerived::IsOwnKey) or the next target wants it. Every event is passed on
// to the next targets after handling.
//
// TDerived supplies, without virtual slots: IsHeld(), Repush(), Unpush(), IsOwnKey(event). GUI thread only.
template <class TDerived>
class TPushUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    TPushUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard)
        : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_LeftWhilePressed(false)
    {
    }
    TPushUserControl(const TPushUserControl&) = delete;
    TPushUserControl& operator=(const TPushUserControl&) = delete;

    void OnMouseEnter(const GUI::IMouseEvent& event) override
    {
        if (m_LeftWhilePressed && !Self().IsHeld())
            Self().Repush();
        else if (!m_LeftWhilePressed && Self().IsHeld())
            Self().Unpush();
        GUI::CMouseTarget::OnMouseEnter(event);
    }

    void OnMouseLeave(const GUI::IEvent& event) override
    {
        m_LeftWhilePressed = Self().IsHeld();
        if (m_LeftWhilePressed)
            Self().Unpush();
        GUI::CMouseTarget::OnMouseLeave(event);
    }

    bool WantsKeyEvent(const GUI::IKeyEvent& event) override
    {
        return Self().IsOwnKey(event) || GUI::CKeyboardTarget::WantsKeyEvent(event);
    }

protected:
    void ForgetHold() { m_LeftWhilePressed = false; }

private:
    TDerived& Self() { return static_cast<TDerived&>(*this); }

    bool m_LeftWhilePressed;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
