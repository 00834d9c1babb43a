/*
 * Creates the native window, links it to this object, runs it modally and routes its keys. The
 * creation variants end in CreateNativeWindow, which applies the stored state and then lets the
 * events target accept or refuse the window. RunModal and the destructor share a flag on
 * RunModal's stack, so the object may be deleted while its modal loop runs. Keys go to the owner
 * window first, with guards that stop a forwarded event from circling.
 */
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
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/GUI/Widgets/IWidgetEventsTarget.h"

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
    // Ends the modal loop first, then marks the flag so that RunModal does not touch the deleted
    // object when it resumes.
    if (m_ModalRunning)
        StopModal();
    if (m_pDeletedDuringModal)
        *m_pDeletedDuringModal = true;
}

Class CWindow::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = CWindowBase::CreateNativeClass(baseClass, className);
    // Objective-C accepts new instance variables only until a class is registered, so the link is
    // added while the class is being built.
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
    // One object holds one native window, so creating again replaces the earlier one.
    if (m_pWindow)
        Destroy();
    const Core::C2DRectangle frame(m_Position, m_Size);
    const Class cls = GetNativeClass(baseClass, className);
    if (!cls)
        return false;
    const id window = CreateWindowOfClass(cls, baseClass, frame, styleMask);
    if (!window)
        return false;
    SetWindowTopLeft(window, m_Position);
    SetWindowLink(window, this);
    m_pWindow = static_cast<NSWindow*>(window);
    AttachToCurrentThread();
    RegisterNotifications();
    FinishWindowSetUp(window);
    // A default button set before the native window existed becomes the new window's default.
    m_DefaultButtonManager.SetDefaultButton(m_DefaultButtonManager.GetDefaultButton());
    SetParentWindow(parent, false);
    ShowWindow(window, m_Visible);
    SetWindowTitle(window, m_Title.GetString());
    SetWindowAlpha(window, m_Opacity);
    COSXOpenEvent open(frame);
    // The target is asked last, when title, opacity and visibility are already applied; a refusal
    // destroys the window again.
    if (!GetWidgetEventsTarget().OnCreate(open))
    {
        Destroy();
        return false;
    }
    // The target may have destroyed the window and still answered true, so the result depends on
    // the window itself.
    return m_pWindow != nullptr;
}

bool CWindow::CreateStandardWindow(NSWindow* parent)
{
    return CreateNativeWindow(parent, GetClass("NSWindow"), "CWindow", 3);
}

bool CWindow::CreatePanel(NSWindow* parent, unsigned long styleMask)
{
    if (!CreateNativeWindow(parent, GetClass("NSPanel"), "CWindow", styleMask))
        return false;
    // Reached only after successful creation, so m_pWindow is set here.
    HideZoomAndMinimizeButtons(m_pWindow);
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
    // Nested runs on one window chain their flags. If the window is deleted in the inner run, the
    // destructor sets the inner flag, and the inner RunModal then sets the outer one through this
    // local pointer, so neither run touches members afterwards.
    bool* outer = m_pDeletedDuringModal;
    m_pDeletedDuringModal = &deleted;
    RunModalWindow(m_pWindow);
    if (!deleted)
    {
        m_ModalRunning = false;
        m_pDeletedDuringModal = outer;
    }
    else if (outer)
        *outer = true;
}

void CWindow::CenterOnScreen()
{
    CenterWindow(m_pWindow);
}

IWidget* CWindow::EnsureContentWidget()
{
    if (!m_pWindow)
        return nullptr;
    if (IWidget* content = GetContentWidget())
        return content;
    auto* content = new CIsolationWidget;
    // Set before Create, while there is no view, so the size is only stored at this point.
    content->SetSize(GetClientSize());
    if (!content->Create(static_cast<NSView*>(GetWindowContentView(m_pWindow))))
    {
        delete content;
        return nullptr;
    }
    SetContentWidget(content, true);
    return content;
}

void CWindow::OnDestroy(INativeEvent& event)
{
    // The target hears of the destruction before the base class handles it.
    GetWidgetEventsTarget().OnDestroy(CEvent(event));
    CWindowBase::OnDestroy(event);
}

void CWindow::OnCanBecomeKeyWindow(COSXNativeBoolReturnEvent& event)
{
    // By default AppKit refuses key status to windows without a title bar or resize bar; this
    // answer admits them too.
    event.SetResult(true);
}

void CWindow::OnWillClose()
{
    // Without this, closing the window would leave RunModal waiting in its loop.
    if (m_ModalRunning)
        StopModal();
}

void CWindow::OnKey(COSXNativeNSEvent& event)
{
    NSEvent* nsEvent = event.GetNSEvent();
    NSWindow* owner = GetNativeWindow();
    // If the owner sends the same event back here, the guard is set, so the event falls through to
    // the default handling instead of being forwarded again.
    if (IsKeyUpEvent(nsEvent) && owner && !m_KeyUpForwarding)
    {
        m_KeyUpForwarding = true;
        SendEventToWindow(owner, nsEvent);
        m_KeyUpForwarding = false;
        return;
    }
    if (IsKeyDownEvent(nsEvent))
    {
        // Escape is checked before forwarding, so the owner does not get the key press that closes
        // this window. When closing on Escape is off, the key is treated like any other.
        if (GetEventKeyCode(nsEvent) == kKeyEscape && IsCloseOnEscape())
        {
            Destroy();
            return;
        }
        if (owner && !m_KeyDownForwarding)
        {
            m_KeyDownForwarding = true;
            SendEventToWindow(owner, nsEvent);
            // This object is alive (the owner may have destroyed its native window meanwhile): clear the guard.
            m_KeyDownForwarding = false;
            return;
        }
    }
    // Reached by events without an owner, by those returning during forwarding, and by events that
    // are neither key-up nor key-down.
    DefaultWindowProc(event);
}

} // namespace GUI
} // namespace Zolva
