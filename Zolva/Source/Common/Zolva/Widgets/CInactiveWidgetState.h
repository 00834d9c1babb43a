#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/IUpdate.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/Graphics/GUIWidgets/InactiveWidget.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The look of a widget that shows a value and takes no input (the film-strip meter): active (1) while its light
// widget is enabled, inactive (0) while it is disabled, published as one value with a change event for the
// drawer. Recomputed on every change of the light widget's state; focus and mouse-over changes reach it too but
// leave the value as it is.
//
// The light widget is not owned: the state is a member of that widget and listens to its state from construction
// to destruction. GUI thread only; listeners run synchronously.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>,
                             public Core::IUpdate
{
public:
    // Value active; follows the widget's state and computes the value once (an enabled widget notifies nobody).
    explicit CInactiveWidgetState(GUI::ILightWidget& widget);
    // Stops following the widget's state.
    ~CInactiveWidgetState() override;

    CInactiveWidgetState(const CInactiveWidgetState&) = delete;
    CInactiveWidgetState& operator=(const CInactiveWidgetState&) = delete;

    // Active when the widget is enabled, inactive when it is not; notifies the value event only on a change.
    void Update() override;

private:
    GUI::ILightWidget& m_Widget;
    Core::TCommand<CInactiveWidgetState> m_OnWidgetState;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
