#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {

class IObject;
class IWidget;

// Between screen coordinates and the widget's view's own.
void ScreenToClient(const IWidget& widget, Core::C2DPoint& point);
void ClientToScreen(const IWidget& widget, Core::C2DPoint& point);
// Whether the object's window is the key window.
bool IsInActiveWindow(const IObject& object);
// Whether a widget (own or adapter) is bound to the view.
bool HasOwnWidget(NSView* view);
// The pointer position in the widget's coordinates.
Core::C2DPoint GetMousePosition(const IWidget& widget);

} // namespace GUI
} // namespace Zolva
