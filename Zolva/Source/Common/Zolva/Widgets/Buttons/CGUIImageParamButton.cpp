/*
 * Sets up the generic parameter button with a two-frame drawer and connects its graphics once
 * built, disconnecting them before the base class destroys that drawer.
 */
#include "Zolva/Widgets/Buttons/CGUIImageParamButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Objects::ICaptureParam& placeholder)
    : TGUIParamButton(placeholder)
{
    GetDrawer().SetImagesCount(2);
    SetAutoFocus(true);
    ConnectGraphics();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
