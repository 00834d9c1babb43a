/*
 * Wraps a native toggling button as a check box or push-button toggle. The checked state lives in
 * the native view, while style and caption are also kept here so that CreateNative can apply them.
 * A click travels from the action target through m_ActionCommand to OnAction.
 */
#include "Zolva/GUI/Widgets/CCheckBoxBase.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NativeControls.h"
#include "Zolva/GUI/Widgets/IButtonEventsHandler.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// The target takes the command's address, so the command must remain the earlier member.
CCheckBoxBase::CCheckBoxBase()
    : m_ActionCommand(this, &CCheckBoxBase::OnAction),
      m_ActionTarget(GUI::Private::CreateActionTarget(&m_ActionCommand)), m_PushButtonStyle(false)
{
    SetSize(Core::C2DSize(18, 18));
    SetFocusable(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    // Cuts the action off before the command it points to is destroyed with the members.
    Private::DisconnectAction(m_pView, m_ActionTarget);
}

bool CCheckBoxBase::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), Private::GetButtonClass(), "CCheckBoxBase"))
        return false;
    ApplyStyle();
    Private::ConnectAction(m_pView, m_ActionTarget);
    // A caption given before creation is shown.
    Private::SetCaption(m_pView, m_Caption, Core::CCharString(m_Caption).GetString());
    Invalidate();
    return true;
}

// A switch (a check box with its title), or a push-on/push-off button with the rounded bezel.
void CCheckBoxBase::ApplyStyle()
{
    Private::SetToggleButtonStyle(m_pView, m_PushButtonStyle);
}

void CCheckBoxBase::SetPushButtonStyle(bool pushButton)
{
    // Remembered so that a style chosen before creation is applied when CreateNative calls
    // ApplyStyle.
    m_PushButtonStyle = pushButton;
    ApplyStyle();
}

void CCheckBoxBase::SetCaption(const char* caption)
{
    Private::SetCaption(m_pView, m_Caption, caption);
}

const char* CCheckBoxBase::GetCaption()
{
    return Private::GetCaption(m_pView, m_Caption);
}

bool CCheckBoxBase::GetCheck() const
{
    return Private::IsButtonOn(m_pView);
}

void CCheckBoxBase::SetCheck(bool check)
{
    Private::SetButtonOn(m_pView, check);
}

void CCheckBoxBase::Click()
{
    Private::PerformClick(m_pView);
}

void CCheckBoxBase::OnAction()
{
    // The handler must not destroy this widget, because the event member is still used afterwards.
    GetEventsHandler().OnClicked();
    m_ChangedEvent.Notify();
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
