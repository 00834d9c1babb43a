#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/Widgets/ICreatableWidget.h"
#include "Zolva/GUI/Widgets/WidgetFunctions.h"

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
        rectangle.Offset(ToVector(ancestor->GetPosition()));
        rectangle = rectangle.GetIntersection(Core::C2DRectangle(ancestor->GetPosition(), ancestor->GetSize()));
    }
    return rectangle;
}

bool CreateOverLightWidget(ICreatableWidget& widget, const ILightWidget& lightWidget)
{
    IWidget* host = lightWidget.GetHost();
    if (!host)
        return false;
    widget.Move(ToVector(lightWidget.GetAbsolutePosition()));
    return widget.CreateOn(*host);
}

} // namespace GUI
} // namespace Zolva
