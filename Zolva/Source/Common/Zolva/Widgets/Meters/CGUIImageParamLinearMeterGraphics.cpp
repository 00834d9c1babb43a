/*
 * Chooses between the two image slots of a linear meter from the widget's state; the base template
 * supplies the rest of the drawer.
 */
#include "Zolva/Widgets/Meters/CGUIImageParamLinearMeterGraphics.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamLinearMeterGraphics::CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer,
                                                                     StateSource& state)
    : TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, InactiveWidget::StateCount>(viewer, state)
{
    // Called here and not left to the base constructor, where a virtual call could not yet reach
    // this class's StateToImageIndex.
    OnStateChanged();
    OnPositionChanged();
}

CGUIImageParamLinearMeterGraphics::~CGUIImageParamLinearMeterGraphics() {}

InactiveWidget::EStateValue CGUIImageParamLinearMeterGraphics::StateToImageIndex(
    GUI::IWidgetBase::EWidgetState state) const
{
    return state == GUI::IWidgetBase::WidgetStateDisabled ? InactiveWidget::StateInactive
                                                          : InactiveWidget::StateActive;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
