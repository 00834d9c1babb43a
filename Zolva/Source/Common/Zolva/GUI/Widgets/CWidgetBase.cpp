/*
 * Turns the Objective-C messages of a native view into calls on the C++ widget bound to it.
 * CreateNativeClass builds a run-time subclass whose functions look up the widget by its view,
 * wrap the message in an event and call a handler; the default handlers pass it on to the view's
 * prior class through DefaultWindowProc. Mouse movement arrives by a separate tracker object
 * holding a plain pointer to the widget. Unbinding stops the notifications before ForgetView
 * clears the pointers they need. Handlers can delete the widget, so the input path looks it up
 * again and the tracking path tests m_Alive before going on.
 */
#include "Zolva/GUI/Widgets/CWidgetBase.h"

#include "Zolva/GUI/Mac/BindGUIThread.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeHitTestEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"
#include "Zolva/GUI/Mac/Events/NSEventQueries.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Widgets/ICursor.h"


namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

const char* const kTrackerIvar = "m_GUIWidgetBaseDataMember";

// A widget that is no CWidgetBase gives null too, so the message functions treat its view like one
// without widget.
CWidgetBase* BaseOf(id view)
{
    IWidget* widget = WidgetFromNativeView(view);
    return widget ? dynamic_cast<CWidgetBase*>(widget) : nullptr;
}

void InputMessage(id self, SEL selector, id argument)
{
    // A view without widget gets the default: the superclass of its run-time class.
    if (!BaseOf(self))
    {
        if (SuperclassResponds(self, selector))
            CallSuperclass(self, selector, argument);
        return;
    }
    // A handler may drop the last other reference to the view. The retain keeps it valid for the
    // second lookup in DispatchNativeEvent; the release may then deallocate it.
    RetainObject(self);
    COSXNativeNSEvent event(self, selector, argument);
    CWidgetBase::DispatchNativeEvent(event);
    ReleaseObject(self);
}

id HitTestMessage(id self, SEL selector, NSPoint point)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
        return nullptr;
    COSXNativeHitTestEvent event(self, selector, point);
    widget->OnHitTest(event);
    return event.GetResult();
}

BOOL AcceptsFirstResponderMessage(id self, SEL selector)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
        return 0;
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
        return 1;
    COSXNativeBoolReturnEvent event(self, selector);
    if (Becoming)
        widget->OnBecomeFirstResponder(event);
    else
        widget->OnResignFirstResponder(event);
    widget->HandleFocusAnswer(Becoming, event.GetResult());
    return event.GetResult();
}

// Uses the widget's flag and not IsFocusable, which puts the question to the view itself. Without
// widget the answer is YES.
BOOL CanBecomeKeyViewMessage(id self, SEL)
{
    CWidgetBase* widget = BaseOf(self);
    return !widget || widget->GetFocusableFlag() ? 1 : 0;
}

// With a widget the superclass's dealloc is not called here: OnNativeDealloc reaches it through
// DefaultWindowProc, after the closing steps that still need the view.
void DeallocMessage(id self, SEL selector)
{
    CWidgetBase* widget = BaseOf(self);
    if (!widget)
    {
        CallSuperclass(self, selector);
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

void SetEnabledMessage(id self, SEL selector, BOOL enabled)
{
    if (CWidgetBase* widget = BaseOf(self))
    {
        COSXNativeBoolEvent event(self, selector, enabled ? 1 : 0);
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
        CallSuperclass(self, selector);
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
    return !widget || widget->IsKeptInPlace() ? 1 : 0;
}

// The receiver is the tracker and not the view, so the widget comes from the tracker's instance
// variable; it is null once the widget's destructor has cleared it.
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
            AddMethod(cls, GetSelector(selector), &TrackingMessage);
        // The Objective-C runtime accepts instance variables only until a class is registered, so
        // this belongs to the building step.
        AddPointerIvar(cls, kTrackerIvar, "^{CWidgetBase=}");
    });
}

} // namespace

CWidgetBase::CWidgetBase()
    : m_NativeBaseClass(nullptr), m_TrackingArea(nullptr), m_TrackingOwner(nullptr), m_HasFocus(false),
      m_TrackingInstalled(false), m_Focusable(false), m_KeepInPlace(false), m_DisplayPosted(false),
      m_DisplayOnInvalidate(false), m_DisplayCommand(this, &CWidgetBase::DisplayNow),
      m_Alive(std::make_shared<const bool>(true))
{
    LoadApplication();
    // The tracker refers back to the widget without owning it; the widget holds the tracker until
    // its destructor releases it.
    m_TrackingOwner = CreateInstanceOf(TrackerClass());
    SetPointerIvar(m_TrackingOwner, kTrackerIvar, this);
}

CWidgetBase::~CWidgetBase()
{
    if (m_pView)
    {
        // The link is cut and m_pView cleared before the view leaves its parent, so messages sent
        // during the removal, dealloc included, find no widget and cannot call into a
        // half-destroyed object.
        SetWidgetLink(m_pView, nullptr);
        UnregisterNotifications();
        NSView* view = m_pView;
        m_pView = nullptr;
        RemoveViewFromParent(view);
    }
    ReleaseTrackingArea(m_TrackingArea);
    SetPointerIvar(m_TrackingOwner, kTrackerIvar, nullptr);
    ReleaseObject(m_TrackingOwner);
}

// Returns null when the subclass cannot be allocated. The functions are added to the subclass
// alone, so other views of the base class keep their behaviour. Hiding and unhiding share one
// function because HandleVisibilityMessage reads the new state from the view.
Class CWidgetBase::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = AllocateSubclass(baseClass, className);
    if (!cls)
        return nullptr;
    for (const char* selector : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:",
                                 "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:", "keyDown:",
                                 "keyUp:", "flagsChanged:", "scrollWheel:"})
        AddMethod(cls, GetSelector(selector), &InputMessage);
    AddMethod(cls, GetSelector("hitTest:"), &HitTestMessage);
    AddMethod(cls, GetSelector("acceptsFirstResponder"), &AcceptsFirstResponderMessage);
    AddMethod(cls, GetSelector("becomeFirstResponder"), &FirstResponderChangeMessage<true>);
    AddMethod(cls, GetSelector("resignFirstResponder"), &FirstResponderChangeMessage<false>);
    AddMethod(cls, GetSelector("canBecomeKeyView"), &CanBecomeKeyViewMessage);
    AddMethod(cls, GetSelector("dealloc"), &DeallocMessage);
    AddMethod(cls, GetSelector("viewDidHide"), &VisibilityMessage);
    AddMethod(cls, GetSelector("viewDidUnhide"), &VisibilityMessage);
    AddMethod(cls, GetSelector("setEnabled:"), &SetEnabledMessage);
    AddMethod(cls, GetSelector("CWidgetBase_OnFrameChanged"), &FrameChangedMessage);
    AddMethod(cls, GetSelector("viewDidMoveToWindow"), &MovedToWindowMessage);
    AddMethod(cls, GetSelector("vxnExtSetShouldNotMoveWhileResize:"), &SetShouldNotMoveMessage);
    AddMethod(cls, GetSelector("vxnExtShouldNotMoveWhileResize"), &ShouldNotMoveMessage);
    return cls;
}

Class CWidgetBase::GetNativeClass(Class baseClass, const char* baseName)
{
    // DefaultWindowProc sends messages on to this class and does nothing while it is null, so it
    // has to be stored before the view gets its new class.
    m_NativeBaseClass = baseClass;
    return ObtainNativeClass(baseName, baseClass,
                             [this](Class base, const char* name) { return CreateNativeClass(base, name); });
}

void CWidgetBase::RegisterNotifications()
{
    if (!m_pView)
        return;
    ObserveViewFrame(m_pView, "CWidgetBase_OnFrameChanged");
    ReleaseTrackingArea(m_TrackingArea);
    m_TrackingArea = AddViewTrackingArea(m_pView, m_TrackingOwner);
    m_TrackingInstalled = true;
}

// Needs m_pView to stop the frame observation, so it has to run before ForgetView. A second call
// finds the flag false and the area null and leaves the view alone.
void CWidgetBase::UnregisterNotifications()
{
    if (m_TrackingInstalled && m_pView)
    {
        StopObservingViewFrame(m_pView);
        RemoveViewTrackingArea(m_pView, m_TrackingArea);
    }
    ReleaseTrackingArea(m_TrackingArea);
    m_TrackingArea = nullptr;
    m_TrackingInstalled = false;
}

void CWidgetBase::ForgetView()
{
    m_pView = nullptr;
    m_NativeBaseClass = nullptr;
    m_KeepInPlace = false;
}

void CWidgetBase::Destroy()
{
    if (!m_pView)
        return;
    RemoveViewFromParent(m_pView);
    if (!m_pView)
        return; // removing it deallocated it; the dealloc message did the rest
    // Reached when something else still retains the view. The widget closes as in OnNativeDealloc
    // but without the native dealloc; cutting the link lets the view live on, its later messages
    // finding no widget.
    m_NativeClosedEvent.Notify();
    COSXNativeEvent event(nullptr, nullptr);
    OnDestroy(event);
    SetWidgetLink(m_pView, nullptr);
    UnregisterNotifications();
    ForgetView();
}

// Listeners and OnDestroy run while the view is still bound. The default call then executes the
// prior class's dealloc, so the notifications must be removed before it, and afterwards the
// pointer may only be cleared.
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
    // A display command pending at the unbinding may not run and reset the flag, and while it is
    // set ApplyDisplayRule posts nothing.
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
    return m_pView ? CanViewBecomeKeyView(m_pView) : m_Focusable;
}

// Merges invalidations into one posted display: three calls before DisplayNow runs post one
// command. The flag takes the result of Post, so after a false result the next invalidation tries
// again.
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
    // Cleared before displaying, so that an invalidation made during the drawing can post another
    // display.
    m_DisplayPosted = false;
    DisplayViewIfNeeded(m_pView);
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

// Moved and entered events count only when the view is the one under the event. If a moved event
// finds it is not while m_MouseOver is set, the handler still gets that event, and the flag is
// cleared here if the handler left it set; further moves outside are then dropped. Exited and
// cursor-update events skip this check.
void CWidgetBase::HandleTrackingMessage(INativeEvent& event)
{
    NSEvent* nsEvent = event.GetNSEvent();
    if (!nsEvent || !m_pView)
        return;
    const bool moved = IsMouseMovedEvent(nsEvent);
    if (moved || IsMouseEnteredEvent(nsEvent))
    {
        if (!IsViewUnderEvent(m_pView, nsEvent))
        {
            if (moved && m_MouseOver)
            {
                const std::weak_ptr<const bool> alive(m_Alive);
                OnTrackingEvent(event);
                // The handling may have deleted the widget.
                if (!alive.expired() && m_MouseOver)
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
            ReleaseCursor(arrow);
        }
    }
    // The weak pointer is a local, so testing it after the handler reads nothing from a widget
    // that may be gone.
    const std::weak_ptr<const bool> alive(m_Alive);
    OnTrackingEvent(event);
    // The handling may have deleted the widget.
    if (!alive.expired())
        m_InputEvent.Notify(dynamic_cast<IEvent&>(event));
}

void CWidgetBase::HandleFrameChange()
{
    if (!m_pView)
        return;
    const Core::C2DSize size = GetSize();
    const Core::C2DPoint position = GetPosition();
    // Both comparisons are kept in locals because the stored geometry is overwritten before the
    // handlers run. A handler that changes the frame again thus causes a nested call that compares
    // with the new values.
    const bool sizeChanged = size != m_LastSize;
    const bool positionChanged = position != m_LastPosition;
    // Works with height minus one, at least 0. Growing from 101 to 151 gives 150 - 100 and moves
    // the subviews by 50; from 0 to 101 gives 100, and from 0 to 1 nothing moves.
    const int h = size.GetHeight() - 1 > 0 ? size.GetHeight() - 1 : 0;
    const int h0 = m_LastSize.GetHeight() - 1 > 0 ? m_LastSize.GetHeight() - 1 : 0;
    if (h != h0)
        MoveSubviewsWithTopEdge(m_pView, h - h0);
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

// A refused change (answer NO) and a repeated one leave the flag alone and notify nobody, so
// listeners hear of real changes only.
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
    const bool visible = !IsViewHidden(m_pView);
    if (visible == m_Visible)
        return;
    // Stored before the notification, so listeners already read the new state.
    m_Visible = visible;
    m_VisibilityEvent.Notify();
}

// The prior class and OnSetEnabled get each message, even one that repeats the present value;
// listeners are notified only when the value differs from m_Enabled.
void CWidgetBase::HandleSetEnabled(COSXNativeBoolEvent& event)
{
    DefaultWindowProc(event);
    OnSetEnabled(event);
    const bool enabled = event.GetArgumentValue() != 0;
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    m_EnabledEvent.Notify();
}

void CWidgetBase::HandleMovedToWindow(INativeEvent& event)
{
    // The prior class handles the move first, so listeners are told once the native side has
    // finished with it.
    DefaultWindowProc(event);
    m_WindowEvent.Notify();
}

} // namespace GUI
} // namespace Zolva
