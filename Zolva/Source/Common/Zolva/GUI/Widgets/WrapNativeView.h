#pragma once

#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {

class IWidget;

// The widget of a native view: the framework widget bound to it, else a new adapter (kept by the image and
// reused for the view until the view goes); none for none. The pointer is valid only until the next call into
// the toolkit. GUI thread only.
IWidget* WrapNativeView(NSView* view);

} // namespace GUI
} // namespace Zolva
