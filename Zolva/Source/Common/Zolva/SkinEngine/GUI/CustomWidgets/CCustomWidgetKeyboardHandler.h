#pragma once

#include "Zolva/GUI/Input/CKeyboardTarget.h"

namespace Zolva {
namespace AppEngine {

class IAppGui;
class IAppGuiKeyboardHandler;

// The keyboard target of a custom skin element: key down and key up go to the application object's keyboard
// delegate and fall back to the default target when it is absent or does not handle them; the delegate's answer to
// WantsKeyEvent is final; focus changes reach the delegate and then the default; characters go to the default
// only. The object is not owned. GUI thread only.
class CCustomWidgetKeyboardHandler : public GUI::CKeyboardTarget
{
public:
    explicit CCustomWidgetKeyboardHandler(IAppGui* appGui) : m_pAppGui(appGui) {}

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    bool WantsKeyEvent(const GUI::IKeyEvent& event) override;
    void OnFocusGained(const GUI::IEvent& event) override;
    void OnFocusLost(const GUI::IEvent& event) override;

private:
    IAppGuiKeyboardHandler* GetDelegate() const;

    IAppGui* m_pAppGui;
};

} // namespace AppEngine
} // namespace Zolva
