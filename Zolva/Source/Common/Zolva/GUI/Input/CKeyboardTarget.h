#pragma once

#include "Zolva/GUI/Core/Input/IKeyboardTarget.h"

namespace Zolva {
namespace GUI {

// Passes every keyboard callback to the handler (not owned). Without handler nothing happens and WantsKeyEvent
// answers false, so the widget leaves the key to the native default.
class CKeyboardTarget : public IKeyboardTarget
{
public:
    explicit CKeyboardTarget(IKeyboardTarget* handler = nullptr) : m_pHandler(handler) {}

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnCharacter(const IKeyEvent& event) override;
    bool WantsKeyEvent(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    void OnFocusLost(const IEvent& event) override;

private:
    IKeyboardTarget* m_pHandler;
};

} // namespace GUI
} // namespace Zolva
