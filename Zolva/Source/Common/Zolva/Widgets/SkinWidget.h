#pragma once

#include "Zolva/GUI/Core/Events/EKeyCode.h"
#include "Zolva/GUI/Core/Events/EModifier.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"

#include <string>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The rules every skin widget shares: the key codes and modifier indexes its user controls test, the names of
// its state images, the frame of an image strip, the pixel of a position and the reset modifier. Plain
// functions without state; any thread.
namespace SkinWidget {

// The key codes of the GUI's key events as the user controls test them.
enum EKeyCode
{
    KeyCharacter = GUI::kKeyOther, // the event's character tells which key
    KeyReturn = GUI::kKeyReturn,
    KeySpace = GUI::kKeySpace,
    KeyTab = GUI::kKeyTab,
    KeyEscape = GUI::kKeyEscape,
    KeyShift = GUI::kKeyShift,
    KeyOption = GUI::kKeyOption, // also the Menu function key
    KeyUp = GUI::kKeyUp,
    KeyDown = GUI::kKeyDown,
    KeyLeft = GUI::kKeyLeft,
    KeyRight = GUI::kKeyRight,
    KeyPageUp = GUI::kKeyPageUp,
    KeyPageDown = GUI::kKeyPageDown,
    KeyDelete = GUI::kKeyDelete, // forward delete
    KeyBackspace = GUI::kKeyBackspace,
    KeyOther = GUI::kKeyNone
};

// The modifier indexes of mouse and key events. Shift always means fine adjustment.
enum EModifierIndex
{
    ModifierOption = GUI::kModifierOption,
    ModifierShift = GUI::kModifierShift,
    ModifierControl = GUI::kModifierControl
};

// The modifier that resets a widget to its default: Control when the attribute "reset_modifier_key" is exactly
// "ctrl" (case-sensitive), Option/Alt for any other value and for null (no attribute).
EModifierIndex GetResetModifier(const char* resetModifierKey);

// The state-image suffix of a state: "_disabled", "" (normal: the main image), "_focus", "_hover", "_pushed";
// null for a value outside PushableWidget::EStateValue.
const char* GetStateImageSuffix(int state);

// The file of a state image made from the main image's file: the suffix inserted before the last '.' of the name
// (appended when the name has none; a '.' of a folder does not count).
std::string GetStateImageFileName(const char* file, const char* suffix);

// The frame of an image strip of count frames shown for a position 0..1: the integer part of
// (count - 1) x position + 0.5, held within 0..count - 1; 0 for a count below 2 and for a position that is not a
// number.
int GetStripFrame(int count, double position);

// r(v): v + 0.5 truncated toward zero (also for negative v), held within the int range; the pixel of a position
// is r(p x (length - 1)). The caller leaves out values that are not numbers (they give 0 here).
int RoundPixel(double value);

// The graph drawers hold their pixels within this distance of the drawer, so that (length - 1) - pixel cannot
// overflow.
const double PixelLimit = 1.0e9;
// The value held within -PixelLimit..PixelLimit; a value that is not a number passes unchanged.
double LimitPixel(double value);
// RoundPixel of the limited value.
int RoundLimitedPixel(double value);

// The switches of the edit box and tooltip attributes that are on only when set to exactly "true"
// ("change_on_type", "show_on_click"): any other value ("True" included) and null (no attribute) are off.
bool IsExactlyTrue(const char* value);

// The switches that are off only when set to exactly "false" (the "loop" of invisible parameter buttons): any
// other value ("no" and "False" included) and null (no attribute) are on.
bool IsNotExactlyFalse(const char* value);

// The "orientation" of linear meters, sliders and knobs: horizontal only when set to exactly "horizontal"
// (case-sensitive; "Horizontal" is vertical), vertical for any other value and for null (no attribute).
bool IsHorizontalOrientation(const char* orientation);

// The pen style code of the attributes "pen_style", "origin_pen_style" and "subdiv_pen_style": "dash" 1, "dot" 2,
// "dash_dot" 3, "dash_dot_dot" 4, anything else (null included) 0, solid.
int GetPenStyleCode(const char* penStyle);

} // namespace SkinWidget
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
