#pragma once

// What the native controls share: captions kept before creation and read back from the native control, clicks,
// and the action target that turns the control's action into a framework command. GUI thread only.

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Commands/ICommand.h"

#include <objc/objc.h>

struct NSView;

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

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
