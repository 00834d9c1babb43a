/*
 * Builds the viewer on the placeholder, then hands that viewer to the tooltip base, which relies
 * on the header's order of base classes.
 */
#include "Zolva/Widgets/Tooltips/CGUISysParamTooltip.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(Objects::IConstCaptureParam& placeholder, bool balloon)
    : Core::TRefHolder<Controls::CParamTextViewer, 0>(placeholder), GUI::Widgets::CTooltipBase(GetHeld(), balloon)
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
