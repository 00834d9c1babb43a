#include "Zolva/GUI/Widgets/CWidgetBase.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/BindGUIThread.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeHitTestEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Widgets/ICursor.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>


namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

const char* const kTrackerIvar = "m_GUIWidgetBaseDataMember";
const NSTrackingAreaOptions kTrackingOptions = 1603;

CWidgetBase* BaseOf(id view)
{
    IWidget* widget = WidgetFromNativeView(view);
    return widget ? dynamic_cast<CWidgetBase*>(widget) : nullptr;
}

// The default for a view without widget: the superclass of its run-time class.
Class SuperOf(id self)
{
    return GetSuperclassOf(self);
}

template <class F>
void Add(Class cls, const char* selector, F implementation, const char* types)
{
    class_addMethod(cls, sel_registerName(selector), ObjCMethod(implementation), types);
}

void InputMessage(id self, SEL selector, id argument)
{
    if (!BaseOf(self))
    {
        if (class_respondsToSelector(SuperOf(self), selector))
            ObjCSendSuper<void, id>(self, SuperOf(self), selector, argument);
        return;
    }
    ObjCSend(self, "retain");
    COSXNativeNSEvent event(self, selector, argument);
    CWidgetBase::DispatchNativeEvent(event);
    ObjCSend<void>(self, "release");
}

id HitTestMessage(id self, SEL selector, NSPoint point)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
        return nil;
    COSXNativeHitTestEvent event(self, selector, point);
    widget->OnHitTest(event);
    return event.GetResult();
}

BOOL AcceptsFirstResponderMessage(id self, SEL selector)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
        return NO;
    COSXNativeBoolReturnEvent event(self, selector);
    widget->OnAcceptsFirstResponder(event);
    return event.GetResult();
}

// becomeFirstResponder and resignFirstResponder; without widget YES.
template <bool Becoming>
BOOL FirstResponderChangeMessage(id self, SEL selector)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
        return YES;
    COSXNativeBoolReturnEvent event(self, selector);
    if (Becoming)
        widget->OnBecomeFirstResponder(event);
    else
        widget->OnResignFirstResponder(event);
    widget->HandleFocusAnswer(Becoming, event.GetResult());
    return event.GetResult();
}

BOOL CanBecomeKeyViewMessage(id self, SEL)
{
    CWidgetBase* widget = BaseOf(self);
    return !widget || widget->GetFocusableFlag() ? YES : NO;
}

void DeallocMessage(id self, SEL selector)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
    {
        ObjCSendSuper<void>(self, SuperOf(self), selector);
        return;
    }
    COSXNativeEvent event(self, selector);
    widget->OnNativeDealloc(event);
}

void VisibilityMessage(id self, SEL)
{
    if (CWidgetBase* widget = BaseOf(self))
        widget->HandleVisibilityMessage();
}

void SetEnabledMessage(id self, SEL selector, bool enabled)
{
    if (CWidgetBase* widget = BaseOf(self))
    {
        COSXNativeBoolEvent event(self, selector, enabled ? YES : NO);
        widget->HandleSetEnabled(event);
    }
}

void FrameChangedMessage(id self, SEL, id)
{
    if (CWidgetBase* widget = BaseOf(self))
        widget->HandleFrameChange();
}

void MovedToWindowMessage(id self, SEL selector)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
    {
        ObjCSendSuper<void>(self, SuperOf(self), selector);
        return;
    }
    COSXNativeEvent event(self, selector);
    widget->HandleMovedToWindow(event);
}

void SetShouldNotMoveMessage(id self, SEL, char keep)
{
    if (CWidgetBase* widget = BaseOf(self))
        widget->SetKeptInPlace(keep != 0);
}

BOOL ShouldNotMoveMessage(id self, SEL)
{
    CWidgetBase* widget = BaseOf(self);
    return !widget || widget->IsKeptInPlace() ? YES : NO;
}

void TrackingMessage(id self, SEL selector, id event)
{
    CWidgetBase* widget = static_cast<CWidgetBase*>(GetPointerIvar(self, kTrackerIvar));
    if (!widget)
        return;
    COSXNativeNSEvent native(self, selector, event);
    widget->HandleTrackingMessage(native);
}

Class TrackerClass()
{
    return ObtainClass("CWidgetBase_ObjCAreaTrackerClass", nullptr, false, [](Class cls) {
        for (const char* selector : {"mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
            AddMethod(cls, sel_registerName(selector), &TrackingMessage);
        AddPointerIvar(cls, kTrackerIvar, "^{CWidgetBase=}");
    });
}

} // namespace

CWidgetBase::CWidgetBase()
    : m_NativeBaseClass(Nil), m_TrackingArea(nil), m_TrackingOwner(nil), m_HasFocus(false), m_TrackingInstalled(false),
      m_Focusable(false), m_KeepInPlace(false), m_DisplayPosted(false), m_DisplayOnInvalidate(false),
      m_DisplayCommand(this, &CWidgetBase::DisplayNow)
{
    NSApplicationLoad();
    m_TrackingOwner = ObjCSend(ObjCSend(TrackerClass(), "alloc"), "init");
    SetPointerIvar(m_TrackingOwner, kTrackerIvar, this);
}

CWidgetBase::~CWidgetBase()
{
    if (m_pView)
    {
        SetWidgetLink(m_pView, nullptr);
        UnregisterNotifications();
        NSView* view = m_pView;
        m_pView = nullptr;
        RemoveViewFromParent(view);
    }
    ObjCSend<void>(m_TrackingArea, "release");
    SetPointerIvar(m_TrackingOwner, kTrackerIvar, nullptr);
    ObjCSend<void>(m_TrackingOwner, "release");
}

Class CWidgetBase::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = objc_allocateClassPair(baseClass, className, 0);
    if (!cls)
        return Nil;
    for (const char* selector : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:",
                                 "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:", "keyDown:",
                                 "keyUp:", "flagsChanged:", "scrollWheel:"})
        AddMethod(cls, sel_registerName(selector), &InputMessage);
    AddMethod(cls, sel_registerName("hitTest:"), &HitTestMessage);
    AddMethod(cls, sel_registerName("acceptsFirstResponder"), &AcceptsFirstResponderMessage);
    AddMethod(cls, sel_registerName("becomeFirstResponder"), &FirstResponderChangeMessage<true>);
    AddMethod(cls, sel_registerName("resignFirstResponder"), &FirstResponderChangeMessage<false>);
    AddMethod(cls, sel_registerName("canBecomeKeyView"), &CanBecomeKeyViewMessage);
    AddMethod(cls, sel_registerName("dealloc"), &DeallocMessage);
    AddMethod(cls, sel_registerName("viewDidHide"), &VisibilityMessage);
    AddMethod(cls, sel_registerName("viewDidUnhide"), &VisibilityMessage);
    Add(cls, "setEnabled:", &SetEnabledMessage, "v@:B");
    AddMethod(cls, sel_registerName("CWidgetBase_OnFrameChanged"), &FrameChangedMessage);
    AddMethod(cls, sel_registerName("viewDidMoveToWindow"), &MovedToWindowMessage);
    Add(cls, "vxnExtSetShouldNotMoveWhileResize:", &SetShouldNotMoveMessage, "v@:c");
    AddMethod(cls, sel_registerName("vxnExtShouldNotMoveWhileResize"), &ShouldNotMoveMessage);
    return cls;
}

Class CWidgetBase::GetNativeClass(Class baseClass, const char* baseName)
{
    m_NativeBaseClass = baseClass;
    return ObtainNativeClass(baseName, baseClass,
                             [this](Class base, const char* name) { return CreateNativeClass(base, name); });
}

void CWidgetBase::RegisterNotifications()
{
    if (!m_pView)
        return;
    const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
    ObjCSend<void, id, SEL, id, id>(center, "addObserver:selector:name:object:", m_pView,
                                    sel_registerName("CWidgetBase_OnFrameChanged"), NSViewFrameDidChangeNotification,
                                    m_pView);
    ObjCSend<void, BOOL>(m_pView, "setPostsFrameChangedNotifications:", YES);
    ObjCSend<void>(m_TrackingArea, "release");
    m_TrackingArea = ObjCSend<id, NSRect, NSTrackingAreaOptions, id, id>(
        ObjCSend(objc_getClass("NSTrackingArea"), "alloc"), "initWithRect:options:owner:userInfo:",
        ObjCSend<NSRect>(m_pView, "bounds"), kTrackingOptions, m_TrackingOwner, nil);
    ObjCSend<void, id>(m_pView, "addTrackingArea:", m_TrackingArea);
    m_TrackingInstalled = true;
}

void CWidgetBase::UnregisterNotifications()
{
    if (m_TrackingInstalled && m_pView)
    {
        const id center = ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
        ObjCSend<void, id, id, id>(center, "removeObserver:name:object:", m_pView, NSViewFrameDidChangeNotification,
                                   m_pView);
        ObjCSend<void, id>(m_pView, "removeTrackingArea:", m_TrackingArea);
    }
    ObjCSend<void>(m_TrackingArea, "release");
    m_TrackingArea = nil;
    m_TrackingInstalled = false;
}

void CWidgetBase::ForgetView()
{
    m_pView = nullptr;
    m_NativeBaseClass = Nil;
    m_KeepInPlace = false;
}

void CWidgetBase::Destroy()
{
    if (!m_pView)
        return;
    RemoveViewFromParent(m_pView);
    if (!m_pView)
        return; // removing it deallocated it; the dealloc message did the rest
    m_NativeClosedEvent.Notify();
    COSXNativeEvent event(nil, nullptr);
    OnDestroy(event);
    SetWidgetLink(m_pView, nullptr);
    UnregisterNotifications();
    ForgetView();
}

void CWidgetBase::OnNativeDealloc(INativeEvent& event)
{
    m_NativeClosedEvent.Notify();
    OnDestroy(event);
    UnregisterNotifications();
    m_InputEvent.Notify(dynamic_cast<IEvent&>(event));
    DefaultWindowProc(event);
    ForgetView();
}

void CWidgetBase::DefaultWindowProc(INativeEvent& event)
{
    if (m_pView && m_NativeBaseClass)
        event.CallDefault(m_NativeBaseClass);
}

void CWidgetBase::OnNativeEvent(INativeEvent& event)
{
    DefaultWindowProc(event);
}

void CWidgetBase::OnTrackingEvent(INativeEvent&)
{
}

void CWidgetBase::OnDestroy(INativeEvent&)
{
    UnbindGUIThread(m_ThreadInvoker, m_TimerProvider);
    m_DisplayPosted = false;
}

void CWidgetBase::OnHitTest(COSXNativeHitTestEvent& event)
{
    DefaultWindowProc(event);
}

void CWidgetBase::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultWindowProc(event);
}

void CWidgetBase::OnBecomeFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultWindowProc(event);
}

void CWidgetBase::OnResignFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultWindowProc(event);
}

bool CWidgetBase::IsFocusable() const
{
    return m_pView ? ObjCSend<BOOL>(m_pView, "canBecomeKeyView") != NO : m_Focusable;
}

void CWidgetBase::ApplyDisplayRule()
{
    if (m_DisplayOnInvalidate && !m_DisplayPosted)
        m_DisplayPosted = m_ThreadInvoker.Post(&m_DisplayCommand, false);
}

void CWidgetBase::InvalidateRect(const Core::C2DRectangle& rectangle)
{
    CWidgetRoot::InvalidateRect(rectangle);
    ApplyDisplayRule();
}

void CWidgetBase::Invalidate()
{
    InvalidateView(m_pView);
    ApplyDisplayRule();
}

void CWidgetBase::AttachToCurrentThread()
{
    BindGUIThread(m_ThreadInvoker, m_TimerProvider);
}

bool CWidgetBase::IsOwnerThread() const
{
    return m_ThreadInvoker.IsCurrentThread();
}

void CWidgetBase::DisplayNow()
{
    m_DisplayPosted = false;
    ObjCSend<void>(m_pView, "displayIfNeeded");
}

void CWidgetBase::DispatchNativeEvent(COSXNativeNSEvent& event)
{
    const id view = event.GetReceiver();
    CWidgetBase* widget = BaseOf(view);
    if (!widget || !event.GetNSEvent())
        return;
    widget->OnNativeEvent(event);
    // The handling may have deleted the widget or unbound the view.
    if (CWidgetBase* still = BaseOf(view))
        still->m_InputEvent.Notify(event);
}

void CWidgetBase::HandleTrackingMessage(INativeEvent& event)
{
    NSEvent* nsEvent = event.GetNSEvent();
    if (!nsEvent || !m_pView)
        return;
    const NSEventType type = ObjCSend<NSEventType>(nsEvent, "type");
    if (type == NSMouseMoved || type == NSMouseEntered)
    {
        id root = m_pView;
        while (const id superview = ObjCSend(root, "superview"))
            root = superview;
        const NSPoint point = ObjCSend<NSPoint, NSPoint, id>(root, "convertPoint:fromView:",
                                                             ObjCSend<NSPoint>(nsEvent, "locationInWindow"), nil);
        const NSRect frame = ObjCSend<NSRect>(root, "frame");
        const id hit = ObjCSend<id, NSPoint>(root, "hitTest:",
                                             NSMakePoint(point.x + frame.origin.x, point.y + frame.origin.y));
        if (hit != m_pView)
        {
            if (type == NSMouseMoved && m_MouseOver)
            {
                OnTrackingEvent(event);
                if (m_MouseOver)
                {
                    m_MouseOver = false;
                    m_MouseOverEvent.Notify();
                }
            }
            return;
        }
        // The widget's cursor (the arrow without one) becomes current.
        if (ICursor* cursor = GetCursor())
            ::Zolva::GUI::SetCursor(reinterpret_cast<id>(cursor->GetNativeHandle()));
        else
        {
            NSCursor* arrow = GetStandardCursor(0);
            ::Zolva::GUI::SetCursor(reinterpret_cast<id>(arrow));
            ObjCSend<void>(reinterpret_cast<id>(arrow), "release");
        }
    }
    OnTrackingEvent(event);
    m_InputEvent.Notify(dynamic_cast<IEvent&>(event));
}

void CWidgetBase::HandleFrameChange()
{
    if (!m_pView)
        return;
    const Core::C2DSize size = GetSize();
    const Core::C2DPoint position = GetPosition();
    const bool sizeChanged = size != m_LastSize;
    const bool positionChanged = position != m_LastPosition;
    const int h = size.GetHeight() - 1 > 0 ? size.GetHeight() - 1 : 0;
    const int h0 = m_LastSize.GetHeight() - 1 > 0 ? m_LastSize.GetHeight() - 1 : 0;
    if (h != h0 && !ObjCSend<BOOL>(m_pView, "isFlipped"))
    {
        CAutoreleasePoolScope pool;
        const id subviews = ObjCSend(m_pView, "subviews");
        const NSUInteger count = ObjCSend<NSUInteger>(subviews, "count");
        const SEL ask = sel_registerName("vxnExtShouldNotMoveWhileResize");
        for (NSUInteger i = 0; i < count; ++i)
        {
            const id subview = ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", i);
            const bool answers = ObjCSend<BOOL, SEL>(subview, "respondsToSelector:", ask);
            if (answers ? ObjCSend<BOOL>(subview, ask) != NO : !WidgetFromNativeView(subview))
                continue;
            const NSRect frame = ObjCSend<NSRect>(subview, "frame");
            ObjCSend<void, NSPoint>(subview, "setFrameOrigin:", NSMakePoint(frame.origin.x, frame.origin.y + (h - h0)));
        }
    }
    m_LastSize = GetSize();
    m_LastPosition = GetPosition();
    OnFrameChanged();
    if (sizeChanged)
        m_SizeEvent.Notify();
    if (positionChanged)
        m_PositionEvent.Notify();
    CDummyEvent dummy;
    m_InputEvent.Notify(dummy);
}

void CWidgetBase::HandleFocusAnswer(bool becoming, BOOL answer)
{
    if (!answer || m_HasFocus == becoming)
        return;
    m_HasFocus = becoming;
    m_FocusEvent.Notify();
}

void CWidgetBase::HandleVisibilityMessage()
{
    // During creation the view is hidden or shown before it is this widget's view: the flag is already right.
    if (!m_pView)
        return;
    const bool visible = !ObjCSend<BOOL>(m_pView, "isHidden");
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    m_VisibilityEvent.Notify();
}

void CWidgetBase::HandleSetEnabled(COSXNativeBoolEvent& event)
{
    DefaultWindowProc(event);
    OnSetEnabled(event);
    const bool enabled = event.GetArgumentValue() != NO;
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    m_EnabledEvent.Notify();
}

void CWidgetBase::HandleMovedToWindow(INativeEvent& event)
{
    DefaultWindowProc(event);
    m_WindowEvent.Notify();
}

} // namespace GUI
} // namespace Zolva
