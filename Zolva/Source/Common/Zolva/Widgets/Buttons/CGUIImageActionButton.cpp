/*
 * Wires a clickable image button to an action: the action control feeds its enabled state through
 * a relay into the widget's own flag, while the user control and the drawer share one pushable
 * state.
 */
#include "Zolva/Widgets/Buttons/CGUIImageActionButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction& action)
    : m_ActionControl(action), m_State(*this), m_Drawer(m_State),
      m_UserControl(GUI::CLightWidget::GetMouseTarget(), GUI::CLightWidget::GetKeyboardTarget(), *this,
                    m_ActionControl, m_State),
      m_EnableRelay(this, &CGUIImageActionButton::OnActionEnabledChanged)
{
    SetAutoFocus(true);
    m_ActionControl.GetEnabledChangedEvent().AddListener(m_EnableRelay);
    // The relay reports later changes, so the state at construction is copied here.
    SetEnabled(m_ActionControl.IsEnabled());
    ConnectGraphics();
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    m_ActionControl.GetEnabledChangedEvent().RemoveListener(&m_EnableRelay);
    DisconnectGraphics();
}

void CGUIImageActionButton::OnActionEnabledChanged()
{
    SetEnabled(m_ActionControl.IsEnabled());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
