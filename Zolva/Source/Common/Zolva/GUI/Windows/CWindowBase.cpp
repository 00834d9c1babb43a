/*
 * Turns Cocoa messages and notifications into calls on a C++ window object. Free functions
 * installed in a run-time class find the object through the native window's link and call its
 * handlers, whose defaults pass messages on to m_NativeBaseClass. A close arrives through the
 * will-close notification or dealloc and runs OnNativeClose, which cuts the link so that a later
 * dealloc does not run it again. Unregistering and default handling use m_pWindow, so
 * ForgetNativeWindow has to come last.
 */
#include "Zolva/GUI/Windows/CWindowBase.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/BindGUIThread.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeShouldCloseEvent.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"


namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

CWindowBase* BaseOf(id window)
{
    IWindow* framework = WindowFromNative(window);
    // Null for a native window without link, such as one past its close sequence, and for an
    // IWindow not derived from CWindowBase.
    return framework ? dynamic_cast<CWindowBase*>(framework) : nullptr;
}

void KeyMessage(id self, SEL selector, id event)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
    {
        CallSuperclass(self, selector, event);
        return;
    }
    // A key handler may close the window; the extra reference keeps self alive until the handler
    // has returned.
    RetainObject(self);
    COSXNativeNSEvent native(self, selector, event);
    if (native.GetNSEvent())
        window->OnNativeKeyEvent(native);
    ReleaseObject(self);
}

BOOL AcceptsFirstResponderMessage(id self, SEL selector)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
        return 0;
    COSXNativeBoolReturnEvent event(self, selector);
    window->OnAcceptsFirstResponder(event);
    return event.GetResult();
}

BOOL CanBecomeKeyWindowMessage(id self, SEL selector)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
        return 0;
    COSXNativeBoolReturnEvent event(self, selector);
    window->OnCanBecomeKeyWindow(event);
    return event.GetResult();
}

void KeyChangeMessage(id self, SEL selector)
{
    CallSuperclass(self, selector);
    if (CWindowBase* window = BaseOf(self))
        window->HandleKeyChange();
}

BOOL ShouldCloseMessage(id self, SEL selector, id sender)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
        return 1;
    COSXNativeShouldCloseEvent event(self, selector, sender);
    window->DefaultWindowProc(event);
    // Cocoa asks windowShouldClose: for a requested close but not for a plain NSWindow close, so
    // this mark lets OnNativeClose tell the two apart and raise m_CloseRequestEvent.
    window->SetCloseRequested();
    return event.GetResult();
}

void WillCloseMessage(id self, SEL, id)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
        return;
    window->OnWillClose();
    window->SetParentWindow(nullptr, false);
    // Without a receiver DefaultWindowProc does nothing: this notification method has no
    // superclass version to call.
    COSXNativeEvent event(nullptr, nullptr);
    // An override may delete the object, as CWindowAdapter does, so window is not used afterwards.
    window->OnNativeClose(event);
}

void ParentWillCloseMessage(id self, SEL, id)
{
    if (CWindowBase* window = BaseOf(self))
        window->Destroy();
}

void DeallocMessage(id self, SEL selector)
{
    CWindowBase* window = BaseOf(self);
    // After a will-close sequence the link is gone and the superclass dealloc is all that remains
    // to run. A window deallocated while still linked goes through OnNativeClose, whose
    // DefaultWindowProc reaches that dealloc.
    if (!window)
    {
        CallSuperclass(self, selector);
        return;
    }
    COSXNativeEvent event(self, selector);
    window->OnNativeClose(event);
}

void ResizedMessage(id self, SEL, id)
{
    if (CWindowBase* window = BaseOf(self))
        window->HandleResized();
}

void MovedMessage(id self, SEL, id)
{
    if (CWindowBase* window = BaseOf(self))
        window->HandleMoved();
}

id OwningWindowMessage(id self, SEL)
{
    CWindowBase* window = BaseOf(self);
    return window ? window->GetParentWindow() : nullptr;
}

} // namespace

CWindowBase::CWindowBase() : m_NativeBaseClass(nullptr), m_pObservedOwner(nullptr)
{
}

CWindowBase::~CWindowBase()
{
    if (m_pWindow)
    {
        NSWindow* window = m_pWindow;
        // The link goes first, so messages sent while closing cannot reach a half-destroyed
        // object. The local copy is needed because ForgetNativeWindow clears m_pWindow before the
        // close.
        SetWindowLink(window, nullptr);
        UnregisterNotifications();
        ForgetNativeWindow();
        CloseWindow(window);
    }
}

Class CWindowBase::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = AllocateSubclass(baseClass, className);
    if (!cls)
        return nullptr;
    AddMethod(cls, GetSelector("keyDown:"), &KeyMessage);
    AddMethod(cls, GetSelector("keyUp:"), &KeyMessage);
    AddMethod(cls, GetSelector("acceptsFirstResponder"), &AcceptsFirstResponderMessage);
    AddMethod(cls, GetSelector("canBecomeKeyWindow"), &CanBecomeKeyWindowMessage);
    AddMethod(cls, GetSelector("becomeKeyWindow"), &KeyChangeMessage);
    AddMethod(cls, GetSelector("resignKeyWindow"), &KeyChangeMessage);
    AddMethod(cls, GetSelector("windowShouldClose:"), &ShouldCloseMessage);
    // The will-close, parent-close, resized and moved selectors must match the strings given to
    // AddWindowObserver, or Cocoa would send a message the class does not implement.
    AddMethod(cls, GetSelector("CWindowBase_OnWillClose"), &WillCloseMessage);
    AddMethod(cls, GetSelector("CWindowBase_OnParentWillClose"), &ParentWillCloseMessage);
    AddMethod(cls, GetSelector("dealloc"), &DeallocMessage);
    AddMethod(cls, GetSelector("CWindowBase_OnResized"), &ResizedMessage);
    AddMethod(cls, GetSelector("CWindowBase_OnMoved"), &MovedMessage);
    AddMethod(cls, GetSelector("CWindowBase_GetOwningWindow"), &OwningWindowMessage);
    return cls;
}

Class CWindowBase::GetNativeClass(Class baseClass, const char* className)
{
    // DefaultWindowProc calls the methods of this class, so it has to be the one directly beneath
    // the run-time class.
    m_NativeBaseClass = baseClass;
    return ObtainNativeClass(className, baseClass,
                             [this](Class base, const char* name) { return CreateNativeClass(base, name); });
}

void CWindowBase::RegisterNotifications()
{
    if (!m_pWindow)
        return;
    AddWindowObserver(m_pWindow, "CWindowBase_OnResized", kWindowDidResize, m_pWindow);
    AddWindowObserver(m_pWindow, "CWindowBase_OnMoved", kWindowDidMove, m_pWindow);
    AddWindowObserver(m_pWindow, "CWindowBase_OnWillClose", kWindowWillClose, m_pWindow);
}

void CWindowBase::UnregisterNotifications()
{
    if (m_pWindow)
    {
        for (const EWindowNotification notification : {kWindowDidResize, kWindowDidMove, kWindowWillClose})
            RemoveWindowObserver(m_pWindow, notification, m_pWindow);
    }
    DetachFitCommand();
    SetParentWindow(nullptr, false);
}

void CWindowBase::ForgetNativeWindow()
{
    m_pWindow = nullptr;
    m_NativeBaseClass = nullptr;
    m_pObservedOwner = nullptr;
}

void CWindowBase::Destroy()
{
    if (!m_pWindow)
        return;
    CloseWindow(m_pWindow);
    if (!m_pWindow)
        return; // the close sequence ran
    // If m_pWindow is still set here, closing brought no will-close message, so the main steps of
    // OnNativeClose are done by hand.
    m_NativeClosedEvent.Notify();
    COSXNativeEvent event(nullptr, nullptr);
    OnDestroy(event);
    SetWindowLink(m_pWindow, nullptr);
    UnregisterNotifications();
    ForgetNativeWindow();
}

void CWindowBase::OnNativeClose(INativeEvent& event)
{
    if (m_CloseRequested)
    {
        m_CloseRequested = false;
        m_CloseRequestEvent.Notify();
    }
    m_NativeClosedEvent.Notify();
    OnDestroy(event);
    UnregisterNotifications();
    // The reference cast throws std::bad_cast when the event is not also an IEvent, so events
    // passed here must implement both.
    m_InputEvent.Notify(dynamic_cast<IEvent&>(event));
    SetWindowLink(m_pWindow, nullptr);
    // For a dealloc event this call ends the native window, so it follows the steps that still
    // message it. ForgetNativeWindow comes later because the call needs m_NativeBaseClass.
    DefaultWindowProc(event);
    ForgetNativeWindow();
}

void CWindowBase::OnNativeKeyEvent(COSXNativeNSEvent& event)
{
    if (event.GetNSEvent())
        OnKey(event);
}

void CWindowBase::DefaultWindowProc(INativeEvent& event)
{
    if (m_pWindow && m_NativeBaseClass && event.GetReceiver())
        event.CallDefault(m_NativeBaseClass);
}

void CWindowBase::OnDestroy(INativeEvent&)
{
    UnbindGUIThread(m_ThreadInvoker, m_TimerProvider);
}

void CWindowBase::OnKey(COSXNativeNSEvent& event)
{
    DefaultWindowProc(event);
}

void CWindowBase::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultWindowProc(event);
}

void CWindowBase::OnCanBecomeKeyWindow(COSXNativeBoolReturnEvent& event)
{
    DefaultWindowProc(event);
}

void CWindowBase::AttachToCurrentThread()
{
    BindGUIThread(m_ThreadInvoker, m_TimerProvider);
}

void CWindowBase::SetParentWindow(NSWindow* window, bool asChild)
{
    // The window observes will-close from two senders, itself and its owner. Naming the owner here
    // leaves the observation of its own close in place.
    if (m_pObservedOwner && m_pWindow)
        RemoveWindowObserver(m_pWindow, kWindowWillClose, m_pObservedOwner);
    if (m_pWindow)
        SetWindowParent(m_pWindow, nullptr); // out of its parent window
    m_pObservedOwner = nullptr;
    const id parent = AsNSWindow(window);
    // Both old relations are gone by now, so a null or non-window argument just ends them.
    if (!parent || !m_pWindow)
        return;
    if (asChild)
        SetWindowParent(m_pWindow, parent); // a child window, at least at its parent's level
    else
    {
        m_pObservedOwner = static_cast<NSWindow*>(parent);
        AddWindowObserver(m_pWindow, "CWindowBase_OnParentWillClose", kWindowWillClose, parent);
        RaiseWindowLevel(m_pWindow, parent);
    }
}

NSWindow* CWindowBase::GetParentWindow() const
{
    if (m_pObservedOwner)
        return m_pObservedOwner;
    // Without an observed owner the window can still be a Cocoa child window, a relation that has
    // no member here and is read from Cocoa.
    return m_pWindow ? static_cast<NSWindow*>(GetParentWindowOf(m_pWindow)) : nullptr;
}

void CWindowBase::HandleResized()
{
    m_Size = GetSize();
    // Dragging the left or top edge changes the position along with the size, so both are read
    // again.
    m_Position = GetPosition();
    OnResized();
    m_BoundsEvent.Notify();
    m_SizeEvent.Notify();
    CDummyEvent event;
    m_InputEvent.Notify(event);
}

void CWindowBase::HandleMoved()
{
    m_Position = GetPosition();
    OnMoved();
    m_BoundsEvent.Notify();
    CDummyEvent event;
    m_InputEvent.Notify(event);
}

void CWindowBase::HandleKeyChange()
{
    m_FocusEvent.Notify();
}

} // namespace GUI
} // namespace Zolva
