#pragma once

// How X11 input becomes the stand-in's events: modifier masks, buttons, key symbols as characters and the count of
// clicks. Plain functions of their arguments, so that the translation is tested without a server.

#include <X11/Xlib.h>

#include <string>

namespace CocoaStandInX11 {

// The Cocoa modifier flags of an X11 state mask: Shift, Control, Alt (Mod1) as Option and the Super key (Mod4)
// as Command.
unsigned long ModifierFlags(unsigned int state);
// The modifier mask a modifier key symbol stands for (0 for any other key).
unsigned int ModifierOfKey(KeySym key);
// The characters (UTF-8) of a key: the function keys as the platform's private-use characters (arrows U+F700 to
// U+F703, forward delete U+F728, Home U+F729, End U+F72B, page keys U+F72C/U+F72D, F1 to F12 from U+F704),
// Return and keypad Enter as "\r", BackSpace as U+007F, Tab, Escape; any other symbol of a character as that
// character; "" for keys without one.
std::string KeyCharacters(KeySym key, const char* lookedUp, int lookedUpLength);

// Counts clicks as the platform does: a press of the same button soon after the previous one and near it adds one.
class CClickCounter
{
public:
    // The click count of a press at the server time and place.
    long Press(unsigned int button, Time time, int x, int y);
    // The count of the last press, which its release carries as the platform's releases do.
    long GetCount() const { return m_Count; }

private:
    unsigned int m_Button = 0;
    Time m_Time = 0;
    int m_X = 0;
    int m_Y = 0;
    long m_Count = 0;
};

} // namespace CocoaStandInX11
