/*
 * Builds the string viewer before the tooltip base that takes it; the class declaration's base
 * order, not the initialiser list, decides this.
 */
#include "Zolva/Widgets/Tooltips/CGUISysStringTooltip.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringTooltip::CGUISysStringTooltip(Objects::IConstCaptureString& placeholder, bool balloon)
    : Core::TRefHolder<Controls::CStringViewer, 0>(placeholder), GUI::Widgets::CTooltipBase(GetHeld(), balloon)
{
}

CGUISysStringTooltip::~CGUISysStringTooltip() = default;

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
