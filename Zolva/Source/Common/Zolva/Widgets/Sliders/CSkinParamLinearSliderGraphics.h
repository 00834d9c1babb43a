#pragma once

#include "Zolva/Widgets/Meters/TGUISkinParamLinearMeterGraphics.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drawer of the image slider: four looks indexed by the light widget's state itself (0 disabled, 1 normal,
// 2 focused, 3 mouse over). Shows the current state and position from its construction. GUI thread only.
class CSkinParamLinearSliderGraphics : public TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4>
{
public:
    CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer, StateSource& state);
    ~CSkinParamLinearSliderGraphics() override;

    // The state itself.
    GUI::IWidgetBase::EWidgetState StateToImageIndex(GUI::IWidgetBase::EWidgetState state) const override;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
