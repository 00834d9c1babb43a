#pragma once

namespace Zolva {
namespace GUI {
class IKeyEvent;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// The keyboard delegate of an application object shown as a skin element. The key operations answer true when
// they handled the event. Called on the GUI thread only.
class IAppGuiKeyboardHandler
{
public:
    virtual bool WantsKeyEvent(const GUI::IKeyEvent& event) = 0;
    virtual bool OnKeyDown(const GUI::IKeyEvent& event) = 0;
    virtual bool OnKeyUp(const GUI::IKeyEvent& event) = 0;
    virtual void OnFocusGained() = 0;
    virtual void OnFocusLost() = 0;
    virtual ~IAppGuiKeyboardHandler() {}
};

} // namespace AppEngine
} // namespace Zolva
