#include "Zolva/GUI/Windows/CWindow.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/CEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"
#include "Zolva/GUI/Mac/Events/COSXOpenEvent.h"
#include "Zolva/GUI/Mac/Events/NSEventQueries.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/GUI/Widgets/IWidgetEventsTarget.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {

using namespace Private;

CWindow::CWindow()
    : m_DefaultEvents(*this), m_DefaultKeyboard(*this), m_ModalRunning(false), m_KeyDownForwarding(false),
      m_KeyUpForwarding(false), m_pDeletedDuringModal(nullptr)
{
}

CWindow::~CWindow()
{
    if (m_ModalRunning)
        ObjCSend<void>(NSApp, "stopModal");
    if (m_pDeletedDuringModal)
        *m_pDeletedDuringModal = true;
}

Class CWindow::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = CWindowBase::CreateNativeClass(baseClass, className);
    if (cls)
        AddPointerIvar(cls, kWindowLinkIvar, "^{CWindowBase=}");
    return cls;
}

bool CWindow::CreateOn(ILightWidget& parent)
{
    return CreateOverLightWidget(*this, parent);
}

bool CWindow::CreateOn(IWindow& parent)
{
    return CreateNative(parent.GetNativeHandle());
}

bool CWindow::CreateOn(IWidget& parent)
{
    return CreateNative(parent.GetNativeWindow());
}

bool CWindow::CreateNativeWindow(NSWindow* parent, Class baseClass, const char* className, unsigned long styleMask)
{
    if (m_pWindow)
        Destroy();
    const Core::C2DRectangle frame(m_Position, m_Size);
    const Class cls = GetNativeClass(baseClass, className);
    if (!cls)
        return false;
    const NSRect cocoaFrame = RectToCocoa(GetMainScreen(), frame);
    const NSRect content = ObjCSend<NSRect, NSRect, NSUInteger>(baseClass, "contentRectForFrameRect:styleMask:",
                                                                cocoaFrame, styleMask);
    const id window = ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        ObjCSend(cls, "alloc"), "initWithContentRect:styleMask:backing:defer:", content, styleMask,
        NSBackingStoreBuffered, YES);
    if (!window)
        return false;
    SetWindowTopLeft(window, m_Position);
    SetWindowLink(window, this);
    ObjCSend<void, BOOL>(window, "setAutorecalculatesKeyViewLoop:", YES);
    m_pWindow = static_cast<NSWindow*>(window);
    AttachToCurrentThread();
    RegisterNotifications();
    ObjCSend<void, BOOL>(window, "setReleasedWhenClosed:", YES);
    ObjCSend<void>(window, "recalculateKeyViewLoop");
    // A default button set before the native window existed becomes the new window's default.
    m_DefaultButtonManager.SetDefaultButton(m_DefaultButtonManager.GetDefaultButton());
    SetParentWindow(parent, false);
    ShowWindow(window, m_Visible);
    SetWindowTitle(window, m_Title.GetString());
    SetWindowAlpha(window, m_Opacity);
    COSXOpenEvent open(frame);
    if (!GetWidgetEventsTarget().OnCreate(open))
    {
        Destroy();
        return false;
    }
    return m_pWindow != nullptr;
}

bool CWindow::CreateStandardWindow(NSWindow* parent)
{
    return CreateNativeWindow(parent, objc_getClass("NSWindow"), "CWindow", 3);
}

bool CWindow::CreatePanel(NSWindow* parent, unsigned long styleMask)
{
    if (!CreateNativeWindow(parent, objc_getClass("NSPanel"), "CWindow", styleMask))
        return false;
    for (NSUInteger button : {2u, 1u})
        ObjCSend<void, BOOL>(ObjCSend<id, NSUInteger>(m_pWindow, "standardWindowButton:", button), "setHidden:", YES);
    return true;
}

bool CWindow::CreateUtilityPanel(NSWindow* parent)
{
    return CreatePanel(parent, 19);
}

bool CWindow::CreateUtilityPanelWithoutClose(NSWindow* parent)
{
    return CreatePanel(parent, 17);
}

void CWindow::RunModal()
{
    CAutoreleasePoolScope pool;
    if (!m_pWindow)
        return;
    m_ModalRunning = true;
    bool deleted = false;
    bool* outer = m_pDeletedDuringModal;
    m_pDeletedDuringModal = &deleted;
    const id window = ObjCSend(m_pWindow, "retain");
    ObjCSend<NSInteger, id>(NSApp, "runModalForWindow:", window);
    if (!deleted)
    {
        m_ModalRunning = false;
        m_pDeletedDuringModal = outer;
    }
    else if (outer)
        *outer = true;
    ObjCSend<void>(window, "release");
}

void CWindow::CenterOnScreen()
{
    ObjCSend<void>(m_pWindow, "center");
}

IWidget* CWindow::EnsureContentWidget()
{
    if (!m_pWindow)
        return nullptr;
    if (IWidget* content = GetContentWidget())
        return content;
    auto* content = new CIsolationWidget;
    content->SetSize(GetClientSize());
    if (!content->Create(static_cast<NSView*>(ObjCSend(m_pWindow, "contentView"))))
    {
        delete content;
        return nullptr;
    }
    SetContentWidget(content, true);
    return content;
}

void CWindow::OnDestroy(INativeEvent& event)
{
    GetWidgetEventsTarget().OnDestroy(CEvent(event));
    CWindowBase::OnDestroy(event);
}

void CWindow::OnCanBecomeKeyWindow(COSXNativeBoolReturnEvent& event)
{
    event.SetResult(YES);
}

void CWindow::OnWillClose()
{
    if (m_ModalRunning)
        ObjCSend<void>(NSApp, "stopModal");
}

void CWindow::OnKey(COSXNativeNSEvent& event)
{
    NSEvent* nsEvent = event.GetNSEvent();
    const NSEventType type = nsEvent ? ObjCSend<NSEventType>(nsEvent, "type") : 0;
    NSWindow* owner = GetNativeWindow();
    if (type == NSKeyUp && owner && !m_KeyUpForwarding)
    {
        m_KeyUpForwarding = true;
        ObjCSend<void, id>(owner, "sendEvent:", nsEvent);
        m_KeyUpForwarding = false;
        return;
    }
    if (type == NSKeyDown)
    {
        if (GetEventKeyCode(nsEvent) == kKeyEscape && IsCloseOnEscape())
        {
            Destroy();
            return;
        }
        if (owner && !m_KeyDownForwarding)
        {
            m_KeyDownForwarding = true;
            ObjCSend<void, id>(owner, "sendEvent:", nsEvent);
            // This object is alive (the owner may have destroyed its native window meanwhile): clear the guard.
            m_KeyDownForwarding = false;
            return;
        }
    }
    DefaultWindowProc(event);
}

} // namespace GUI
} // namespace Zolva
