/*
 * Feeds the four-look linear meter drawer with the widget state as its image index.
 */
#include "Zolva/Widgets/Sliders/CSkinParamLinearSliderGraphics.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CSkinParamLinearSliderGraphics::CSkinParamLinearSliderGraphics(Controls::IParamViewer& viewer, StateSource& state)
    : TGUISkinParamLinearMeterGraphics<GUI::IWidgetBase::EWidgetState, 4>(viewer, state)
{
    // The base constructor could not yet dispatch to this class's StateToImageIndex, so the first
    // look and position are taken up here.
    OnStateChanged();
    OnPositionChanged();
}

CSkinParamLinearSliderGraphics::~CSkinParamLinearSliderGraphics() {}

GUI::IWidgetBase::EWidgetState CSkinParamLinearSliderGraphics::StateToImageIndex(
    GUI::IWidgetBase::EWidgetState state) const
{
    return state;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
