#pragma once

#include <memory>

namespace Zolva {
namespace GUI {

class IKeyboardTarget;
class IMouseTarget;
class INativeEvent;

namespace Private {

// What a widget keeps between native input events: the mouse buttons held down and the modifier flags last seen.
struct SNativeInputState
{
    bool m_LeftDown = false;
    bool m_RightDown = false;
    bool m_MiddleDown = false;
    unsigned long m_LastFlags = 0;
};

// What the receiver of a decoded event does next: nothing more, the native default behaviour, or the native default
// only while it has a view.
enum ENativeInputDefault
{
    kNativeInputHandled,
    kNativeInputRunDefault,
    kNativeInputRunDefaultWithView
};

// Decodes a native input message (an NSEvent) into the calls of the mouse and keyboard targets: button presses on
// the odd clicks, releases with the click or double click of a held button, drags, the scroll wheel, the keys the
// keyboard target wants, and the option and shift modifiers as key presses and releases. Updates the state. A
// message without an NSEvent, a key the keyboard target does not want, a modifier change and any other event are
// left to the native default. The token expires with the receiver that keeps the state and the targets: a target
// call that deletes the receiver ends the decoding at once (handled), touching neither the state nor the targets.
ENativeInputDefault DispatchNativeInput(INativeEvent& native, SNativeInputState& state,
                                        const std::shared_ptr<const bool>& alive, IMouseTarget& mouse,
                                        IKeyboardTarget& keyboard);

} // namespace Private
} // namespace GUI
} // namespace Zolva
