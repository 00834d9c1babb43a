/*
 * Answers coordinate, key-window and binding questions by passing native handles to the view and
 * window operations; the point conversions overwrite the caller's point, which the mouse query
 * uses to turn the screen position into the widget's.
 */
#include "Zolva/GUI/Widgets/WidgetFunctions.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"
#include "Zolva/GUI/Mac/SystemServices.h"

namespace Zolva {
namespace GUI {

using namespace Private;

void ScreenToClient(const IWidget& widget, Core::C2DPoint& point)
{
    ScreenToView(widget.GetNativeHandle(), point);
}

void ClientToScreen(const IWidget& widget, Core::C2DPoint& point)
{
    ViewToScreen(widget.GetNativeHandle(), point);
}

bool IsInActiveWindow(const IObject& object)
{
    return IsKeyWindow(object.GetNativeWindow());
}

bool HasOwnWidget(NSView* view)
{
    // Looks up without WrapNativeView, which would create an adapter for an unbound view.
    return WidgetFromNativeView(view) != nullptr;
}

Core::C2DPoint GetMousePosition(const IWidget& widget)
{
    Core::C2DPoint point = GetMouseScreenPosition();
    ScreenToClient(widget, point);
    return point;
}

} // namespace GUI
} // namespace Zolva
