/*
 * Wraps a native push button and turns its action into the click event. The native action reaches
 * m_ActionTarget, which runs m_ClickCommand, which calls OnClickCommand to notify the listeners.
 */
#include "Zolva/GUI/Widgets/CButton.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NativeControls.h"

namespace Zolva {
namespace GUI {
namespace Widgets {

// The target is given the command's address, so m_ClickCommand must stay declared before
// m_ActionTarget.
CButton::CButton()
    : m_ClickCommand(this, &CButton::OnClickCommand), m_ActionTarget(GUI::Private::CreateActionTarget(&m_ClickCommand))
{
    SetSize(Core::C2DSize(80, 25));
    SetFocusable(true);
}

CButton::~CButton()
{
    // Runs while m_ClickCommand still exists, since members are destroyed after this body.
    Private::DisconnectAction(m_pView, m_ActionTarget);
}

bool CButton::CreateNative(IWidget& parent)
{
    // Style, action and caption are applied to m_pView, so the view has to exist first.
    if (!CreateNativeView(parent.GetNativeHandle(), Private::GetButtonClass(), "CButton"))
        return false;
    Private::SetPushButtonStyle(m_pView);
    Private::ConnectAction(m_pView, m_ActionTarget);
    // A caption given before creation is shown.
    Private::SetCaption(m_pView, m_Caption, Core::CCharString(m_Caption).GetString());
    return true;
}

void CButton::SetCaption(const char* caption)
{
    Private::SetCaption(m_pView, m_Caption, caption);
}

const char* CButton::GetCaption()
{
    return Private::GetCaption(m_pView, m_Caption);
}

void CButton::SetDefault(bool isDefault)
{
    Private::SetDefaultButton(m_pView, isDefault);
}

void CButton::Click()
{
    Private::PerformClick(m_pView);
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
