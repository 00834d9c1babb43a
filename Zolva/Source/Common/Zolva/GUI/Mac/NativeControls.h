#pragma once

// What the native controls share: captions kept before creation and read back from the native control, clicks,
// and the action target that turns the control's action into a framework command. GUI thread only.

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

// Stores the caption; with a native control, sets its title too ("" for none).
void SetCaption(NSView* control, Core::CCharString& caption, const char* text);
// With a native control, copies its title into the caption first; answers the caption.
const char* GetCaption(NSView* control, Core::CCharString& caption);
// The platform's click on the native control (nothing without one).
void PerformClick(NSView* control);
// Points the native control's action at the target's action method.
void ConnectAction(NSView* control, id target);
// Stops the native control (none: nothing) sending its action and releases the action target.
void DisconnectAction(NSView* control, id target);

// The native buttons: the class, and the styles the widgets give them. A button never shows a mixed state.
Class GetButtonClass();
// A momentary push button with the rounded bezel.
void SetPushButtonStyle(NSView* button);
// A switch (a check box with its title), or a push-on/push-off button with the rounded bezel.
void SetToggleButtonStyle(NSView* button, bool pushButton);
// Whether the toggle is on (false without a button), and turning it on or off (nothing without a button).
bool IsButtonOn(NSView* button);
void SetButtonOn(NSView* button, bool on);
// Makes the button its window's default button, or stops it being one; nothing outside a window.
void SetDefaultButton(NSView* button, bool isDefault);

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
