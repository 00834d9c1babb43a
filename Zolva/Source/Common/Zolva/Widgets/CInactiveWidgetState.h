#pragma once

#include "Zolva/Graphics/GUIWidgets/InactiveWidget.h"
#include "Zolva/Widgets/TLightWidgetLook.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The look of a widget that shows a value and takes no input (the film-strip meter): active (1) while its light
// widget is enabled, inactive (0) while it is disabled, published as one value with a change event for the
// drawer. Recomputed on every change of the light widget's state; focus and mouse-over changes reach it too but
// leave the value as it is.
// Follows the widget as TLightWidgetLook does.
class CInactiveWidgetState : public TLightWidgetLook<InactiveWidget::EStateValue>
{
public:
    // Value active; follows the widget's state and computes the value once (an enabled widget notifies nobody).
    explicit CInactiveWidgetState(GUI::ILightWidget& widget);

    // Active when the widget is enabled, inactive when it is not; notifies the value event only on a change.
    void Update() override;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
