#include "Zolva/GUI/Widgets/CButton.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/NativeControls.h"

#include <AppKit/NSButton.h>
#include <AppKit/NSWindow.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {

CButton::CButton()
    : m_ClickCommand(this, &CButton::OnClickCommand), m_ActionTarget(GUI::Private::CreateActionTarget(&m_ClickCommand))
{
    SetSize(Core::C2DSize(80, 25));
    SetFocusable(true);
}

CButton::~CButton()
{
    ObjCSend<void, id>(m_pView, "setTarget:", nil);
    ObjCSend<void>(m_ActionTarget, "release");
}

bool CButton::CreateNative(IWidget& parent)
{
    if (!CreateNativeView(parent.GetNativeHandle(), objc_getClass("NSButton"), "CButton"))
        return false;
    ObjCSend<void, BOOL>(m_pView, "setAllowsMixedState:", NO);
    ObjCSend<void, NSButtonType>(m_pView, "setButtonType:", NSMomentaryLightButton);
    Private::ConnectAction(m_pView, m_ActionTarget);
    ObjCSend<void, NSUInteger>(m_pView, "setBezelStyle:", NSRoundedBezelStyle);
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
    const id window = m_pView ? ObjCSend(m_pView, "window") : nil;
    if (!window)
        return;
    const id cell = ObjCSend(m_pView, "cell");
    if (isDefault)
        ObjCSend<void, id>(window, "setDefaultButtonCell:", cell);
    else if (ObjCSend(window, "defaultButtonCell") == cell)
        ObjCSend<void, id>(window, "setDefaultButtonCell:", nil);
}

void CButton::Click()
{
    Private::PerformClick(m_pView);
}

} // namespace Widgets
} // namespace GUI
} // namespace Zolva
