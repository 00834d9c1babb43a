#pragma once

#include "Zolva/GUI/Core/Events/IKeyEvent.h"

namespace Zolva {
namespace GUI {

// Receives a widget's or window's keyboard input, on the GUI thread. WantsKeyEvent is asked before OnKeyDown and
// OnKeyUp; false leaves the key to the native default.
class IKeyboardTarget
{
public:
    virtual void OnKeyDown(const IKeyEvent& event) = 0;
    virtual void OnKeyUp(const IKeyEvent& event) = 0;
    virtual void OnCharacter(const IKeyEvent& event) = 0;
    virtual bool WantsKeyEvent(const IKeyEvent& event) = 0;
    virtual void OnFocusGained(const IEvent& event) = 0;
    virtual void OnFocusLost(const IEvent& event) = 0;
    virtual ~IKeyboardTarget() {}
};

} // namespace GUI
} // namespace Zolva
