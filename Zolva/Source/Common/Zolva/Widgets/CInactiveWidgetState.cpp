/*
 * Derives the value from the widget's enabled flag alone; construction starts at active, so a
 * widget that is already disabled changes value in the constructor's Update.
 */
#include "Zolva/Widgets/CInactiveWidgetState.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::ILightWidget& widget)
    : TLightWidgetLook(widget, InactiveWidget::StateActive)
{
    Update();
}

void CInactiveWidgetState::Update()
{
    SetValue(GetWidget().IsEnabled() ? InactiveWidget::StateActive : InactiveWidget::StateInactive);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
