#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

namespace Zolva {
namespace GUI {

class ICreatableWidget;
class ICreatableWindow;
class ILightWidget;

// Coordinates of light widgets: GetAbsolutePosition is in the host's client coordinates; these go on to the
// screen, or clip the widget by its ancestors. GUI thread only.

// The widget's top left on the screen; (0, 0) while the tree is not hosted.
Core::C2DPoint GetScreenPosition(const ILightWidget& widget);
// A point of the widget to the screen; unchanged while the tree is not hosted.
void ClientToScreen(const ILightWidget& widget, Core::C2DPoint& point);
// The widget's rectangle in the host's coordinates, clipped by every ancestor: width or height 0 when nothing of
// it shows inside them.
Core::C2DRectangle GetVisibleRectangle(const ILightWidget& widget);
// Moves the system widget by the light widget's absolute position and creates it as a child of the host: the
// system widget then lies over the light widget. False, with nothing moved, without host; false when the creation
// fails.
bool CreateOverLightWidget(ICreatableWidget& widget, const ILightWidget& lightWidget);
// The same for a window: moved by the light widget's absolute position, then created on the host (owned by the
// host's window).
bool CreateOverLightWidget(ICreatableWindow& window, const ILightWidget& lightWidget);

// Moves the widget from the parent held in its parent slot to the given one: when they differ, the old parent
// removes it, the slot takes the new parent and the new parent adds it (owned or not); null leaves it without
// parent. The same parent does nothing.
void ChangeParent(ILightWidget& widget, ILightWidget*& parentSlot, ILightWidget* parent, bool owned);

} // namespace GUI
} // namespace Zolva
