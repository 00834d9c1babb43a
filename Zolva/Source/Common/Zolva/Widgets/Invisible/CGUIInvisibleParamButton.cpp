/*
 * Leaves the parameter and input handling to the base template and adds only focus on pointer
 * entry and the drawer's connection.
 */
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Objects::ICaptureParam& placeholder)
    : TGUIParamButton(placeholder)
{
    SetAutoFocus(true);
    ConnectGraphics();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
