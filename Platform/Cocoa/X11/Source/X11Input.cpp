/*
 * Translates X11 input into the values Cocoa events carry: modifier masks into flags, key symbols
 * into UTF-8 characters, and single presses into click counts. The functions keep no state;
 * CClickCounter remembers the last press, so it must be given the presses in the order they
 * happen.
 */
#include "X11Input.h"

#include <AppKit/NSEvent.h>

#include <X11/keysym.h>

#include <cstdlib>

namespace CocoaStandInX11 {

namespace {

// The longest pause and the farthest move between two presses of one multiple click.
const Time kMultipleClickMilliseconds = 400;
const int kMultipleClickPixels = 4;

// Encodes one code point: 0xE9 gives the bytes C3 A9, and 0xF700 gives EF 9C 80. Codes from
// 0x110000 up are outside Unicode and give an empty string.
std::string UTF8(unsigned long code)
{
    std::string text;
    if (code < 0x80)
        text += char(code);
    else if (code < 0x800)
    {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
    else if (code < 0x110000)
    {
        text += char(0xF0 | (code >> 18));
        text += char(0x80 | ((code >> 12) & 0x3F));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
    return text;
}

} // namespace

// Bits without a counterpart here, such as Caps Lock and the pointer buttons, are dropped.
unsigned long ModifierFlags(unsigned int state)
{
    unsigned long flags = 0;
    if (state & ShiftMask)
        flags |= NSShiftKeyMask;
    if (state & ControlMask)
        flags |= NSControlKeyMask;
    if (state & Mod1Mask)
        flags |= NSAlternateKeyMask;
    if (state & Mod4Mask)
        flags |= NSCommandKeyMask;
    return flags;
}

// The state in an X11 key event is the one before that key, so a modifier's own press lacks its
// bit; this is that bit, in the form ModifierFlags reads. Other keys give 0.
unsigned int ModifierOfKey(KeySym key)
{
    switch (key)
    {
    case XK_Shift_L:
    case XK_Shift_R:
        return ShiftMask;
    case XK_Control_L:
    case XK_Control_R:
        return ControlMask;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return Mod1Mask;
    case XK_Super_L:
    case XK_Super_R:
        return Mod4Mask;
    default:
        return 0;
    }
}

// Named keys come first, then ranges of symbols, and the looked-up text last. Arrows and similar
// keys become the private-use characters Cocoa assigns to function keys.
std::string KeyCharacters(KeySym key, const char* lookedUp, int lookedUpLength)
{
    switch (key)
    {
    case XK_Up:
    case XK_KP_Up:
        return UTF8(0xF700);
    case XK_Down:
    case XK_KP_Down:
        return UTF8(0xF701);
    case XK_Left:
    case XK_KP_Left:
        return UTF8(0xF702);
    case XK_Right:
    case XK_KP_Right:
        return UTF8(0xF703);
    case XK_Delete:
    case XK_KP_Delete:
        return UTF8(0xF728);
    case XK_Home:
    case XK_KP_Home:
        return UTF8(0xF729);
    case XK_End:
    case XK_KP_End:
        return UTF8(0xF72B);
    case XK_Page_Up:
    case XK_KP_Page_Up:
        return UTF8(0xF72C);
    case XK_Page_Down:
    case XK_KP_Page_Down:
        return UTF8(0xF72D);
    case XK_Return:
    case XK_KP_Enter:
        return "\r";
    case XK_BackSpace:
        return UTF8(0x7F);
    case XK_Tab:
    case XK_ISO_Left_Tab:
        return "\t";
    case XK_Escape:
        return UTF8(0x1B);
    default:
        break;
    }
    // Both ranges are consecutive, so F5 becomes 0xF704 + 4 = 0xF708.
    if (key >= XK_F1 && key <= XK_F12)
        return UTF8(0xF704 + (key - XK_F1));
    // Latin-1 symbols are their characters; symbols 0x01000000 + code are Unicode characters.
    if ((key >= 0x20 && key <= 0x7E) || (key >= 0xA0 && key <= 0xFF))
        return UTF8(key);
    // For example, 0x010020AC gives 0x20AC, the euro sign.
    if (key >= 0x01000100 && key <= 0x0110FFFF)
        return UTF8(key - 0x01000000);
    // Catches keys such as the keypad digits, whose symbols match nothing above. Control
    // characters and longer text are refused, so the result is then empty.
    if (lookedUp && lookedUpLength == 1 && static_cast<unsigned char>(lookedUp[0]) >= 0x20 &&
        static_cast<unsigned char>(lookedUp[0]) < 0x7F)
        return std::string(lookedUp, 1);
    return "";
}

long CClickCounter::Press(unsigned int button, Time time, int x, int y)
{
    // Times are unsigned, so an earlier time must be ruled out before subtracting. Presses at
    // 1000, 1300 and 1650 on one spot count 1, 2, 3; one at 2100 comes 450 ms later and starts
    // again at 1.
    const bool again = m_Count > 0 && button == m_Button && time >= m_Time &&
                       time - m_Time <= kMultipleClickMilliseconds && std::abs(x - m_X) <= kMultipleClickPixels &&
                       std::abs(y - m_Y) <= kMultipleClickPixels;
    m_Count = again ? m_Count + 1 : 1;
    m_Button = button;
    // Stored for every press, so pause and distance are measured from the previous press, not from
    // the first of the series.
    m_Time = time;
    m_X = x;
    m_Y = y;
    return m_Count;
}

} // namespace CocoaStandInX11
