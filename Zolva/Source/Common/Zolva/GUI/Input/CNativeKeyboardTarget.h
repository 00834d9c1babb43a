#pragma once

#include "Zolva/GUI/Core/Input/IKeyboardTarget.h"

namespace Zolva {
namespace GUI {

class IWindowProc;

// The native default of keyboard input: every key and focus callback goes to the owner's default processing;
// WantsKeyEvent answers false, so keys reach the native view's own keyDown: and keyUp:.
class CNativeKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CNativeKeyboardTarget(IWindowProc& owner) : m_Owner(owner) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnCharacter(const IKeyEvent& event) override;
    bool WantsKeyEvent(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    void OnFocusLost(const IEvent& event) override;

private:
    IWindowProc& m_Owner;
};

} // namespace GUI
} // namespace Zolva
