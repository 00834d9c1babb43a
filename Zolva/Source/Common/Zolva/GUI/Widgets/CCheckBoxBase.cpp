#include "Zolva/GUI/Widgets/CCheckBoxBase.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NativeControls.h"
#include "Zolva/GUI/Widgets/IButtonEventsHandler.h"

#include <AppKit/NSButton.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {

CCheckBoxBase::CCheckBoxBase()
    : m_ActionCommand(this, &CCheckBoxBase::OnAction),
      m_ActionTarget(GUI::Private::CreateActionTarget(&m_ActionCommand)), m_PushButtonStyle(false)
{
    SetSize(Core::C2DSize(18, 18));
    SetFocusable(true);
}

CCheckBoxBase::~CCheckBoxBase()
{
    ObjCSend<void, id>(m_pView, "setTarget:", nil);
    ObjCSend<void>(m_ActionTarget, "release");
}

bool CCheckBoxBase::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSButton"), "CCheckBoxBase"))
        return false;
    ObjCSend<void, BOOL>(m_pView, "setAllowsMixedState:", NO);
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
    if (!m_pView)
        return;
    ObjCSend<void, NSButtonType>(m_pView, "setButtonType:", m_PushButtonStyle ? NSPushOnPushOffButton : NSSwitchButton);
    if (m_PushButtonStyle)
        ObjCSend<void, NSUInteger>(m_pView, "setBezelStyle:", NSRoundedBezelStyle);
}

void CCheckBoxBase::SetPushButtonStyle(bool pushButton)
{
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
    return m_pView && ObjCSend<NSInteger>(m_pView, "state") == NSOnState;
}

void CCheckBoxBase::SetCheck(bool check)
{
    if (m_pView)
        ObjCSend<void, NSInteger>(m_pView, "setState:", check ? NSOnState : NSOffState);
}

void CCheckBoxBase::Click()
{
    Private::PerformClick(m_pView);
}

void CCheckBoxBase::OnAction()
{
    GetEventsHandler().OnClicked();
    m_ChangedEvent.Notify();
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
