/*
 * Carries light widget coordinates to the hosting system widget and the screen, places system
 * widgets and windows over light ones, and moves widgets between parents. Screen conversions add
 * the absolute position within the host and leave the rest to the host's own conversion, while the
 * visible rectangle is found by climbing the parents.
 */
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/Widgets/ICreatableWidget.h"
#include "Zolva/GUI/Widgets/WidgetFunctions.h"
#include "Zolva/GUI/Windows/ICreatableWindow.h"

namespace Zolva {
namespace GUI {

namespace {

Core::C2DVector ToVector(const Core::C2DPoint& point)
{
    return Core::C2DVector(point.GetX(), point.GetY());
}

} // namespace

Core::C2DPoint GetScreenPosition(const ILightWidget& widget)
{
    const IWidget* host = widget.GetHost();
    if (!host)
        return Core::C2DPoint(0, 0);
    Core::C2DPoint point = widget.GetAbsolutePosition();
    ClientToScreen(*host, point);
    return point;
}

void ClientToScreen(const ILightWidget& widget, Core::C2DPoint& point)
{
    const IWidget* host = widget.GetHost();
    if (!host)
        return;
    point += ToVector(widget.GetAbsolutePosition());
    ClientToScreen(*host, point);
}

Core::C2DRectangle GetVisibleRectangle(const ILightWidget& widget)
{
    Core::C2DRectangle rectangle(widget.GetPosition(), widget.GetSize());
    for (const ILightWidget* ancestor = widget.GetParent(); ancestor; ancestor = ancestor->GetParent())
    {
        // The shift comes first, so that both rectangles are in the coordinates of the ancestor's
        // parent. A 30 x 10 widget at (50, 5) in a 60 x 40 parent at (20, 20) moves to (70, 25)
        // and is cut to 10 x 10.
        rectangle.Offset(ToVector(ancestor->GetPosition()));
        rectangle = rectangle.GetIntersection(Core::C2DRectangle(ancestor->GetPosition(), ancestor->GetSize()));
    }
    return rectangle;
}

// Widgets and windows alike: both are objects that create themselves on a widget.
template <class TCreatable>
bool CreateOnHost(TCreatable& object, const ILightWidget& lightWidget)
{
    IWidget* host = lightWidget.GetHost();
    if (!host)
        return false;
    // The move is relative: an object at (5, 5) over a light widget at (100, 40) lands at (105,
    // 45), and a second call would shift it again.
    object.Move(ToVector(lightWidget.GetAbsolutePosition()));
    return object.CreateOn(*host);
}

bool CreateOverLightWidget(ICreatableWidget& widget, const ILightWidget& lightWidget)
{
    return CreateOnHost(widget, lightWidget);
}

bool CreateOverLightWidget(ICreatableWindow& window, const ILightWidget& lightWidget)
{
    return CreateOnHost(window, lightWidget);
}

void ChangeParent(ILightWidget& widget, ILightWidget*& parentSlot, ILightWidget* parent, bool owned)
{
    if (parent == parentSlot)
        return;
    if (parentSlot)
        parentSlot->RemoveChild(&widget);
    // Set before AddChild, so a call coming back with the same parent ends at the first test.
    parentSlot = parent;
    if (parent)
        parent->AddChild(&widget, owned);
}

} // namespace GUI
} // namespace Zolva
