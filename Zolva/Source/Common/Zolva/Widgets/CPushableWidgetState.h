#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Widgets/TLightWidgetLook.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The look of a pushable widget (knobs, buttons, menu buttons, joysticks, sliders, switches, parameter text
// controls): the light widget's own look (disabled, normal, focused, mouse over) combined with the pushed flag
// that only the widget's user controls know, published as one value with a change event for the drawer. The
// value is recomputed whenever the light widget's state changes and whenever the pushed flag changes: disabled
// wins over pushed, pushed over mouse over, mouse over over focus.
// Follows the widget as TLightWidgetLook does.
class CPushableWidgetState : public TLightWidgetLook<PushableWidget::EStateValue>
{
public:
    // Value normal, not pushed; follows the widget's state and computes the value once.
    explicit CPushableWidgetState(GUI::ILightWidget& widget);

    // Recomputes the value from the widget and the pushed flag; notifies the value event when it changed.
    void Update() override;
    // When the flag differs: stores it, updates the value, then notifies the pushed event. An equal flag does
    // nothing.
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_Pushed; }
    Core::IEventProvider& GetPushedChangedEvent() { return m_PushedEvent; }

private:
    bool m_Pushed;
    Core::CEventProvider m_PushedEvent;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
