#pragma once

namespace Zolva {
namespace GUI {

class CCursor;

// Standard cursor ids, with the skin keyword ("system::<keyword>") that selects each one.
enum EStandardCursor
{
    kCursorNormal = 0,     // "normal"
    kCursorHand = 1,       // "hand"
    kCursorCross = 2,      // "cross"
    kCursorWait = 3,       // "wait"
    kCursorUp = 4,         // "up"
    kCursorSize = 5,       // "size"
    kCursorSizeH = 6,      // "size_h"
    kCursorSizeV = 7,      // "size_v"
    kCursorSizeUpLeft = 8, // "size_up_left"
    kCursorSizeUpRight = 9, // "size_up_right"
    kCursorNo = 10,        // "no"
    kCursorWorking = 11,   // "working"
    kCursorIBeam = 12,     // "Ibeam"
    kCursorOpenHand = 13   // "open_hand"
};

// A new cursor over the platform's standard cursor of the id (the arrow for ids without one of their own), owned
// by the caller; none when the platform gives none.
CCursor* CreateStandardCursor(int id);
// A new cursor loaded from a cursor file, owned by the caller; cursor files cannot be loaded on this platform, so
// always none (callers keep their default cursor).
CCursor* CreateCursorFromFile(const char* path);

} // namespace GUI
} // namespace Zolva
