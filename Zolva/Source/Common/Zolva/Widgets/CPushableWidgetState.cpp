/*
 * Combines the widget's state with a pushed flag stored here; both the constructor and SetPushed
 * go through Update, the one place that ranks the states.
 */
#include "Zolva/Widgets/CPushableWidgetState.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : TLightWidgetLook(widget, PushableWidget::StateNormal), m_Pushed(false)
{
    Update();
}

void CPushableWidgetState::Update()
{
    const GUI::ILightWidget& widget = GetWidget();
    PushableWidget::EStateValue value = PushableWidget::StateNormal;
    if (!widget.IsEnabled())
        value = PushableWidget::StateDisabled;
    else if (m_Pushed)
        value = PushableWidget::StatePushed;
    else if (widget.IsMouseOver())
        value = PushableWidget::StateHover;
    else if (widget.HasFocus())
        value = PushableWidget::StateFocus;
    SetValue(value);
}

// The flag must be stored before Update reads it. On a disabled widget the value stays disabled,
// yet listeners of the pushed event are still told that the flag changed.
void CPushableWidgetState::SetPushed(bool pushed)
{
    if (pushed == m_Pushed)
        return;
    m_Pushed = pushed;
    Update();
    m_PushedEvent.Notify();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
