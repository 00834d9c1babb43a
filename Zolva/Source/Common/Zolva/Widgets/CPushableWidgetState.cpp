#include "Zolva/Widgets/CPushableWidgetState.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::ILightWidget& widget)
    : Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>(PushableWidget::StateNormal), m_Widget(widget),
      m_Pushed(false), m_OnWidgetState(this, &CPushableWidgetState::Update)
{
    m_Widget.GetState().GetValueChangedEvent().AddListener(m_OnWidgetState);
    Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
    m_Widget.GetState().GetValueChangedEvent().RemoveListener(&m_OnWidgetState);
}

void CPushableWidgetState::Update()
{
    PushableWidget::EStateValue value = PushableWidget::StateNormal;
    if (!m_Widget.IsEnabled())
        value = PushableWidget::StateDisabled;
    else if (m_Pushed)
        value = PushableWidget::StatePushed;
    else if (m_Widget.IsMouseOver())
        value = PushableWidget::StateHover;
    else if (m_Widget.HasFocus())
        value = PushableWidget::StateFocus;
    SetValue(value);
}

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
