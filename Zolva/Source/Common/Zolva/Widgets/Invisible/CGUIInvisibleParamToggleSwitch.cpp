/*
 * Wires an undrawn rectangle to a two-position parameter through a switch user control.
 */
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamToggleSwitch.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The user control is given the base class's targets by qualified call, because the overrides
// return the user control itself.
CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Objects::ICaptureParam& placeholder)
    : m_Control(placeholder), m_State(*this), m_Drawer(true, true),
      m_UserControl(GUI::CLightWidget::GetMouseTarget(), GUI::CLightWidget::GetKeyboardTarget(), m_Control, m_State)
{
    SetAutoFocus(true);
    m_Control.SetPositionsCount(2);
    ConnectGraphics();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
