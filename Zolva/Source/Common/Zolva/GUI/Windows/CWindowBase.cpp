#include "Zolva/GUI/Windows/CWindowBase.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/BindGUIThread.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeShouldCloseEvent.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>


namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

CWindowBase* BaseOf(id window)
{
    IWindow* framework = WindowFromNative(window);
    return framework ? dynamic_cast<CWindowBase*>(framework) : nullptr;
}

Class SuperOf(id self)
{
    return GetSuperclassOf(self);
}

void KeyMessage(id self, SEL selector, id event)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
    {
        ObjCSendSuper<void, id>(self, SuperOf(self), selector, event);
        return;
    }
    ObjCSend(self, "retain");
    COSXNativeNSEvent native(self, selector, event);
    if (native.GetNSEvent())
        window->OnNativeKeyEvent(native);
    ObjCSend<void>(self, "release");
}

BOOL AcceptsFirstResponderMessage(id self, SEL selector)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
        return NO;
    COSXNativeBoolReturnEvent event(self, selector);
    window->OnAcceptsFirstResponder(event);
    return event.GetResult();
}

BOOL CanBecomeKeyWindowMessage(id self, SEL selector)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
        return NO;
    COSXNativeBoolReturnEvent event(self, selector);
    window->OnCanBecomeKeyWindow(event);
    return event.GetResult();
}

void KeyChangeMessage(id self, SEL selector)
{
    ObjCSendSuper<void>(self, SuperOf(self), selector);
    if (CWindowBase* window = BaseOf(self))
        window->HandleKeyChange();
}

BOOL ShouldCloseMessage(id self, SEL selector, id sender)
{
    CWindowBase* window = BaseOf(self);
    if (!window)
        return YES;
    COSXNativeShouldCloseEvent event(self, selector, sender);
    window->DefaultWindowProc(event);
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
    COSXNativeEvent event(nil, nullptr);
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
    if (!window)
    {
        ObjCSendSuper<void>(self, SuperOf(self), selector);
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
    return window ? window->GetParentWindow() : nil;
}

struct SObservation
{
    const char* m_Selector;
    NSString*& m_Name;
};

} // namespace

CWindowBase::CWindowBase() : m_NativeBaseClass(Nil), m_pObservedOwner(nullptr)
{
}

CWindowBase::~CWindowBase()
{
    if (m_pWindow)
    {
        NSWindow* window = m_pWindow;
        SetWindowLink(window, nullptr);
        UnregisterNotifications();
        ForgetNativeWindow();
        CloseWindow(window);
    }
}

Class CWindowBase::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = objc_allocateClassPair(baseClass, className, 0);
    if (!cls)
        return Nil;
    AddMethod(cls, sel_registerName("keyDown:"), &KeyMessage);
    AddMethod(cls, sel_registerName("keyUp:"), &KeyMessage);
    AddMethod(cls, sel_registerName("acceptsFirstResponder"), &AcceptsFirstResponderMessage);
    AddMethod(cls, sel_registerName("canBecomeKeyWindow"), &CanBecomeKeyWindowMessage);
    AddMethod(cls, sel_registerName("becomeKeyWindow"), &KeyChangeMessage);
    AddMethod(cls, sel_registerName("resignKeyWindow"), &KeyChangeMessage);
    AddMethod(cls, sel_registerName("windowShouldClose:"), &ShouldCloseMessage);
    AddMethod(cls, sel_registerName("CWindowBase_OnWillClose"), &WillCloseMessage);
    AddMethod(cls, sel_registerName("CWindowBase_OnParentWillClose"), &ParentWillCloseMessage);
    AddMethod(cls, sel_registerName("dealloc"), &DeallocMessage);
    AddMethod(cls, sel_registerName("CWindowBase_OnResized"), &ResizedMessage);
    AddMethod(cls, sel_registerName("CWindowBase_OnMoved"), &MovedMessage);
    AddMethod(cls, sel_registerName("CWindowBase_GetOwningWindow"), &OwningWindowMessage);
    return cls;
}

Class CWindowBase::GetNativeClass(Class baseClass, const char* className)
{
    m_NativeBaseClass = baseClass;
    return ObtainNativeClass(className, baseClass,
                             [this](Class base, const char* name) { return CreateNativeClass(base, name); });
}

void CWindowBase::RegisterNotifications()
{
    if (!m_pWindow)
        return;
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    const SObservation observations[] = {{"CWindowBase_OnResized", NSWindowDidResizeNotification},
                                         {"CWindowBase_OnMoved", NSWindowDidMoveNotification},
                                         {"CWindowBase_OnWillClose", NSWindowWillCloseNotification}};
    for (const SObservation& o : observations)
        ObjCSend<void, id, SEL, id, id>(center, "addObserver:selector:name:object:", m_pWindow,
                                        sel_registerName(o.m_Selector), o.m_Name, m_pWindow);
}

void CWindowBase::UnregisterNotifications()
{
    if (m_pWindow)
    {
        const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
        for (NSString* name : {NSWindowDidResizeNotification, NSWindowDidMoveNotification, NSWindowWillCloseNotification})
            ObjCSend<void, id, id, id>(center, "removeObserver:name:object:", m_pWindow, name, m_pWindow);
    }
    DetachFitCommand();
    SetParentWindow(nullptr, false);
}

void CWindowBase::ForgetNativeWindow()
{
    m_pWindow = nullptr;
    m_NativeBaseClass = Nil;
    m_pObservedOwner = nullptr;
}

void CWindowBase::Destroy()
{
    if (!m_pWindow)
        return;
    CloseWindow(m_pWindow);
    if (!m_pWindow)
        return; // the close sequence ran
    m_NativeClosedEvent.Notify();
    COSXNativeEvent event(nil, nullptr);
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
    m_InputEvent.Notify(dynamic_cast<IEvent&>(event));
    SetWindowLink(m_pWindow, nullptr);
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
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    if (m_pObservedOwner && m_pWindow)
        ObjCSend<void, id, id, id>(center, "removeObserver:name:object:", m_pWindow, NSWindowWillCloseNotification,
                                   m_pObservedOwner);
    if (m_pWindow)
        if (const id parent = ObjCSend(m_pWindow, "parentWindow"))
            ObjCSend<void, id>(parent, "removeChildWindow:", m_pWindow);
    m_pObservedOwner = nullptr;
    const id parent = AsNSWindow(window);
    if (!parent || !m_pWindow)
        return;
    if (asChild)
        ObjCSend<void, id, NSWindowOrderingMode>(parent, "addChildWindow:ordered:", m_pWindow, NSWindowAbove);
    else
    {
        m_pObservedOwner = static_cast<NSWindow*>(parent);
        ObjCSend<void, id, SEL, id, id>(center, "addObserver:selector:name:object:", m_pWindow,
                                        sel_registerName("CWindowBase_OnParentWillClose"),
                                        NSWindowWillCloseNotification, parent);
    }
    const NSInteger level = ObjCSend<NSInteger>(parent, "level");
    if (ObjCSend<NSInteger>(m_pWindow, "level") < level)
        ObjCSend<void, NSInteger>(m_pWindow, "setLevel:", level);
}

NSWindow* CWindowBase::GetParentWindow() const
{
    if (m_pObservedOwner)
        return m_pObservedOwner;
    return m_pWindow ? static_cast<NSWindow*>(ObjCSend(m_pWindow, "parentWindow")) : nullptr;
}

void CWindowBase::HandleResized()
{
    m_Size = GetSize();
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
