/*
 * Assembles the momentary switch: the user control drives the parameter and the pushed state, and
 * the drawer is built on that state.
 */
#include "Zolva/Widgets/Switches/CGUIImageParamToggleSwitch.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Objects::ICaptureParam& placeholder)
    : m_Control(placeholder), m_State(*this), m_Drawer(m_State),
      m_UserControl(GUI::CLightWidget::GetMouseTarget(), GUI::CLightWidget::GetKeyboardTarget(), m_Control, m_State)
{
    SetAutoFocus(true);
    m_Control.SetPositionsCount(2);
    ConnectGraphics();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
    // Members go after this body, so the drawer still exists here.
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
