/*
 * Runs an action from an undrawn rectangle: the user control takes mouse and key input, keeps the
 * look in the state object and works on the action control, whose enabled event drives the
 * widget's own flag.
 */
#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction& action)
    : m_ActionControl(action), m_State(*this), m_Drawer(true, true),
      m_UserControl(GUI::CLightWidget::GetMouseTarget(), GUI::CLightWidget::GetKeyboardTarget(), *this,
                    m_ActionControl, m_State),
      m_EnableListener(this, &CGUIInvisibleActionButton::UpdateEnabled)
{
    ConnectGraphics();
    SetAutoFocus(true);
    m_ActionControl.GetEnabledChangedEvent().AddListener(m_EnableListener);
    // The event reports later changes only, so the state the action starts with is read here.
    UpdateEnabled();
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    DisconnectGraphics();
    m_ActionControl.GetEnabledChangedEvent().RemoveListener(&m_EnableListener);
}

void CGUIInvisibleActionButton::UpdateEnabled()
{
    SetEnabled(m_ActionControl.IsEnabled());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
