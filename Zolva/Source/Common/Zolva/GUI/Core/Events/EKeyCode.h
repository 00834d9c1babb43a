#pragma once

namespace Zolva {
namespace GUI {

// The keys the framework tells apart; every other key is kKeyOther, and an event that is no single key kKeyNone.
enum EKeyCode
{
    kKeyOther = 0,
    kKeyReturn = 1,
    kKeySpace = 2,
    kKeyTab = 3,
    kKeyEscape = 4,
    kKeyShift = 5,
    kKeyOption = 6,
    kKeyUp = 7,
    kKeyDown = 8,
    kKeyLeft = 9,
    kKeyRight = 10,
    kKeyPageUp = 11,
    kKeyPageDown = 12,
    kKeyDelete = 13,
    kKeyBackspace = 14,
    kKeyNone = 15
};

} // namespace GUI
} // namespace Zolva
