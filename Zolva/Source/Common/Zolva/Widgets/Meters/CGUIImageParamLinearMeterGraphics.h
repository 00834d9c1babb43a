#pragma once

#include "Zolva/Widgets/Meters/TGUISkinParamLinearMeterGraphics.h"
#include "Zolva/Graphics/GUIWidgets/InactiveWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of the image linear meter: two looks, the "_disabled" images (slot 0) while the light widget is
// disabled and the main images (slot 1) in every other state. Shows the current state and position from its
// construction. GUI thread only.
class CGUIImageParamLinearMeterGraphics
    : public TGUISkinParamLinearMeterGraphics<InactiveWidget::EStateValue, InactiveWidget::StateCount>
{
public:
    CGUIImageParamLinearMeterGraphics(Controls::IParamViewer& viewer, StateSource& state);
    ~CGUIImageParamLinearMeterGraphics() override;

    // Inactive for the disabled state, active for the others.
    InactiveWidget::EStateValue StateToImageIndex(GUI::IWidgetBase::EWidgetState state) const override;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
