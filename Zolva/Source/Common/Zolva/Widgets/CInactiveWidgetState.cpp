#include "Zolva/Widgets/CInactiveWidgetState.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>(InactiveWidget::StateActive), m_Widget(widget),
      m_OnWidgetState(this, &CInactiveWidgetState::Update)
{
    m_Widget.GetState().GetValueChangedEvent().AddListener(m_OnWidgetState);
    Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
    m_Widget.GetState().GetValueChangedEvent().RemoveListener(&m_OnWidgetState);
}

void CInactiveWidgetState::Update()
{
    SetValue(m_Widget.IsEnabled() ? InactiveWidget::StateActive : InactiveWidget::StateInactive);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
