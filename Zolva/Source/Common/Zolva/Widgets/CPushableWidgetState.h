#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/IUpdate.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Graphics/GUIWidgets/PushableWidget.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The look of a pushable widget (knobs, buttons, menu buttons, joysticks, sliders, switches, parameter text
// controls): the light widget's own look (disabled, normal, focused, mouse over) combined with the pushed flag
// that only the widget's user controls know, published as one value with a change event for the drawer. The
// value is recomputed whenever the light widget's state changes and whenever the pushed flag changes: disabled
// wins over pushed, pushed over mouse over, mouse over over focus.
//
// The light widget is not owned: the state is a member of that widget and listens to its state from construction
// to destruction. GUI thread only; listeners run synchronously.
class CPushableWidgetState : public Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>,
                             public Core::IUpdate
{
public:
    // Value normal, not pushed; follows the widget's state and computes the value once.
    explicit CPushableWidgetState(GUI::ILightWidget& widget);
    // Stops following the widget's state.
    ~CPushableWidgetState() override;

    // Recomputes the value from the widget and the pushed flag; notifies the value event when it changed.
    void Update() override;
    // When the flag differs: stores it, updates the value, then notifies the pushed event. An equal flag does
    // nothing.
    void SetPushed(bool pushed);
    bool IsPushed() const { return m_Pushed; }
    Core::IEventProvider& GetPushedChangedEvent() { return m_PushedEvent; }

private:
    GUI::ILightWidget& m_Widget;
    bool m_Pushed;
    Core::CEventProvider m_PushedEvent;
    Core::TCommand<CPushableWidgetState> m_OnWidgetState;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
