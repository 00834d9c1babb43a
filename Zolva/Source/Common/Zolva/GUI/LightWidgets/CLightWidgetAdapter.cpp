/*
 * Routes the input of one native view into a tree of light widgets and keeps the view's size and
 * enabled state matched with the root's. Mouse input goes to the widget holding the capture or to
 * the topmost one that accepts the point; keys and the wheel go to the focus widget. The routing
 * works on three shared records: focus and capture in the input manager, hover in the mouse
 * target. Callbacks may change the tree or delete the adapter, so the mouse handlers that go on
 * after one first test a weak token, then check or read the records again.
 */
#include "Zolva/GUI/LightWidgets/CLightWidgetAdapter.h"

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/GUI/Core/Events/IEnableEvent.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/Core/Events/ISizeEvent.h"
#include "Zolva/GUI/LightWidgets/CTranslatedMouseEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/CEvent.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"

#include <memory>

namespace Zolva {
namespace GUI {

namespace {

// The offset from outer to local coordinates: a widget at (30, 20) gives (-30, -20), which turns
// the point (35, 28) into (5, 8).
Core::C2DVector Negated(const Core::C2DPoint& point)
{
    return Core::C2DVector(-point.GetX(), -point.GetY());
}

// Whether the widget is the ancestor or the widget itself.
bool IsInSubtree(const ILightWidget* widget, const ILightWidget* ancestor)
{
    // A null widget skips the loop, so an empty record is in no subtree and ReleaseWidget needs no
    // null tests.
    for (; widget; widget = widget->GetParent())
        if (widget == ancestor)
            return true;
    return false;
}

// One pointer type serves the callbacks that take an IMouseEvent. OnMouseLeave takes a plain
// IEvent and does not fit, hence DeliverLeave.
typedef void (IMouseTarget::*MouseCallback)(const IMouseEvent&);

// Calls the callback on the widget's light mouse target with the event in the widget's coordinates.
void Deliver(ILightWidget& widget, MouseCallback callback, const IMouseEvent& event)
{
    // The absolute position is read once, before the callback, and the translated event lives on
    // the stack: a target must not keep a pointer to it after returning.
    Private::CTranslatedMouseEvent translated(event, Negated(widget.GetAbsolutePosition()));
    (widget.GetLightMouseTarget()->*callback)(translated);
}

// The leave callback, also in the widget's coordinates.
void DeliverLeave(ILightWidget& widget, const IMouseEvent& event)
{
    Private::CTranslatedMouseEvent translated(event, Negated(widget.GetAbsolutePosition()));
    widget.GetLightMouseTarget()->OnMouseLeave(translated);
}

// The dummy event stands in because a focus change inside the tree has no native event behind it.
void LoseFocus(ILightWidget& widget)
{
    widget.GetLightKeyboardTarget()->OnFocusLost(Private::CDummyEvent());
}

} // namespace

// Input manager

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
    // The record changes before anyone is told, so a handler that reads it sees the new widget.
    // Moving from A to B while the view has the native focus tells A of the loss and B of the gain
    // directly. Without the native focus, B is told later, through CKeyboardTarget::OnFocusGained.
    ILightWidget* old = m_pFocus;
    m_pFocus = widget;
    if (widget != old && old)
    {
        // Taken before the callback, because m_Host itself may not be read once the adapter is
        // gone.
        const std::weak_ptr<const bool> alive(m_Host.GetAliveToken());
        LoseFocus(*old);
        // The old widget's handler may have deleted the adapter.
        if (alive.expired())
            return old;
    }
    // The native focus change comes back through the adapter's keyboard target, which tells the new widget.
    if ((widget != nullptr) != m_Host.HasFocus())
        m_Host.SetNativeFocus(widget != nullptr);
    else if (widget)
        widget->GetLightKeyboardTarget()->OnFocusGained(Private::CDummyEvent());
    return old;
}

// Only swaps the record; neither widget is told, so no handler runs here and callers need no token
// test afterwards.
ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
    ILightWidget* old = m_pCapture;
    m_pCapture = widget;
    return old;
}

// Must run while the parent links of the subtree are intact, since IsInSubtree climbs them from
// each record. Capture and hover are dropped silently. The focus comes last because its loss is
// the one step that runs a handler, and by then no record points into the subtree.
void CLightWidgetAdapter::CInputManager::ReleaseWidget(ILightWidget* widget)
{
    if (IsInSubtree(m_pCapture, widget))
        m_pCapture = nullptr;
    if (IsInSubtree(m_Host.m_MouseTarget.GetHover(), widget))
        m_Host.m_MouseTarget.SetHover(nullptr);
    if (IsInSubtree(m_pFocus, widget))
    {
        ILightWidget* old = m_pFocus;
        m_pFocus = nullptr;
        LoseFocus(*old);
    }
}

// Mouse routing

ILightWidget* CLightWidgetAdapter::CMouseTarget::CaptureOrWidgetAt(const IMouseEvent& event) const
{
    // While a button is held, the pressed widget stays the target even when the pointer is over
    // another widget or over none.
    if (ILightWidget* capture = m_InputManager.GetCapture())
        return capture;
    return FindWidgetAt(*m_pRoot, event.GetPosition());
}

// Asks this widget alone: siblings lying above it and the clipping by its ancestors do not count,
// unlike in FindWidgetAt.
bool CLightWidgetAdapter::CMouseTarget::Hits(ILightWidget& widget, const IMouseEvent& event)
{
    Core::C2DPoint point = event.GetPosition();
    point += Negated(widget.GetAbsolutePosition());
    return widget.HitTest(point);
}

void CLightWidgetAdapter::CMouseTarget::OnButtonDown(const IMouseEvent& event, bool right)
{
    // The local copy outlives this mouse target, which is destroyed together with the adapter.
    const std::weak_ptr<const bool> alive(m_HostAlive);
    ILightWidget* hit = FindWidgetAt(*m_pRoot, event.GetPosition());
    // A press that no move came before (the first click into an inactive window) moves the hover as a move
    // would, so that dragging out leaves the widget and a release outside counts as outside.
    if (m_pHover != hit)
    {
        if (ILightWidget* hover = m_pHover)
        {
            // Cleared before the callback, so that an event arriving from inside the handler does
            // not send a second leave.
            m_pHover = nullptr;
            hover->GetLightMouseTarget()->OnMouseLeave(Private::CEvent(event.GetNativeEvent()));
            if (alive.expired())
                return;
            // The leave may have changed the tree.
            hit = FindWidgetAt(*m_pRoot, event.GetPosition());
        }
        if (hit)
        {
            // Recorded before the enter, so that ReleaseWidget can clear it during the handler;
            // the comparison after the callback relies on this.
            m_pHover = hit;
            Deliver(*hit, &IMouseTarget::OnMouseEnter, event);
            if (alive.expired())
                return;
            // The enter may have taken the widget out of the tree, which then no longer is the hover widget.
            if (m_pHover != hit)
                hit = nullptr;
        }
    }
    // Set before the press is delivered, so that a handler which removes the widget also clears
    // the capture. A press that hits nothing stores null and so drops an earlier capture.
    m_InputManager.SetCapture(hit);
    if (hit)
        Deliver(*hit, right ? &IMouseTarget::OnRightButtonDown : &IMouseTarget::OnLeftButtonDown, event);
}

void CLightWidgetAdapter::CMouseTarget::OnButtonUp(const IMouseEvent& event, bool right)
{
    const std::weak_ptr<const bool> alive(m_HostAlive);
    if (ILightWidget* target = CaptureOrWidgetAt(event))
    {
        // A click needs the capture both before and after the button-up. A widget that merely lies
        // under the pointer, without having taken the press, gets the button-up but no click. No
        // hit test is made here, so a captured widget gets the click call even when the button is
        // released outside it.
        const bool captured = m_InputManager.HasCapture(target);
        Deliver(*target, right ? &IMouseTarget::OnRightButtonUp : &IMouseTarget::OnLeftButtonUp, event);
        if (alive.expired())
            return;
        // The button-up may have taken the widget out of the tree: it then no longer holds the capture.
        if (captured && m_InputManager.HasCapture(target))
            Deliver(*target, right ? &IMouseTarget::OnRightClick : &IMouseTarget::OnLeftClick, event);
        if (alive.expired())
            return;
    }
    // With both buttons held, releasing one keeps the capture as long as the event still reports a
    // button down.
    if (!event.IsAnyButtonDown())
        m_InputManager.SetCapture(nullptr);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (ILightWidget* hit = FindWidgetAt(*m_pRoot, event.GetPosition()))
        Deliver(*hit, &IMouseTarget::OnLeftDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (ILightWidget* target = CaptureOrWidgetAt(event))
        Deliver(*target, &IMouseTarget::OnRightDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    m_pHover = FindWidgetAt(*m_pRoot, event.GetPosition());
    // A widget that leaves the tree in its enter handler leaves the hover record too.
    if (ILightWidget* hit = m_pHover)
        Deliver(*hit, &IMouseTarget::OnMouseEnter, event);
}

// Without a capture, a move from A to B gives A a leave and B an enter; B gets its first
// OnMouseMove with the next event. A captured widget gets one leave when the pointer goes out,
// plain moves while it stays out, and an enter when it returns.
void CLightWidgetAdapter::CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    const std::weak_ptr<const bool> alive(m_HostAlive);
    ILightWidget* target = CaptureOrWidgetAt(event);
    bool captured = target && m_InputManager.HasCapture(target);
    // The IsMouseOver test keeps the leave from being repeated for every move outside the captured
    // widget.
    if (captured && target->IsMouseOver() && !Hits(*target, event))
    {
        m_pHover = nullptr;
        DeliverLeave(*target, event);
        // The leave may have taken the widget out of the tree: it then no longer holds the capture.
        if (alive.expired() || !m_InputManager.HasCapture(target))
            return;
    }
    if (m_pHover && m_pHover != target)
    {
        ILightWidget* hover = m_pHover;
        m_pHover = nullptr;
        hover->GetLightMouseTarget()->OnMouseLeave(Private::CEvent(event.GetNativeEvent()));
        if (alive.expired())
            return;
        // The leave may have changed the tree.
        target = CaptureOrWidgetAt(event);
        // Read again together with the target, since the leave handler may have changed the
        // capture as well.
        captured = target && m_InputManager.HasCapture(target);
    }
    if (target && m_pHover == target)
    {
        Deliver(*target, &IMouseTarget::OnMouseMove, event);
        return;
    }
    if (!target)
    {
        m_pHover = nullptr;
        return;
    }
    // An uncaptured target was just found by a hit test; only a captured one can be away from the
    // pointer and needs testing.
    if (!captured || Hits(*target, event))
    {
        m_pHover = target;
        Deliver(*target, &IMouseTarget::OnMouseEnter, event);
    }
    else
        Deliver(*target, &IMouseTarget::OnMouseMove, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    if (ILightWidget* hit = FindWidgetAt(*m_pRoot, event.GetPosition()))
        Deliver(*hit, &IMouseTarget::OnMouseHover, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (ILightWidget* hover = m_pHover)
    {
        m_pHover = nullptr;
        hover->GetLightMouseTarget()->OnMouseLeave(event);
    }
}

// Only the capture widget gets drags, so one that began on no widget is dropped. The order is
// enter, drag, leave. For a rectangular widget at (10, 10) sized 50 by 20, a drag from (15, 15) to
// (70, 15) delivers the drag at local (60, 5), then the leave. Later drags outside deliver the
// drag alone, and the first one back inside is preceded by an enter.
void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    const std::weak_ptr<const bool> alive(m_HostAlive);
    ILightWidget* capture = m_InputManager.GetCapture();
    if (!capture)
        return;
    if (!m_pHover && Hits(*capture, event))
    {
        m_pHover = capture;
        Deliver(*capture, &IMouseTarget::OnMouseEnter, event);
    }
    // The callbacks may have taken the widget out of the tree.
    if (alive.expired() || !m_InputManager.HasCapture(capture))
        return;
    Deliver(*capture, &IMouseTarget::OnMouseDrag, event);
    if (alive.expired() || !m_InputManager.HasCapture(capture))
        return;
    if (m_pHover && capture->IsMouseOver() && !Hits(*capture, event))
    {
        m_pHover = nullptr;
        DeliverLeave(*capture, event);
    }
}

// The wheel follows the focus, not the pointer; without a focus widget it is dropped.
void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus())
        focus->GetLightMouseTarget()->OnMouseWheel(event);
}

// Keyboard routing

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus())
        focus->GetLightKeyboardTarget()->OnKeyDown(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus())
        focus->GetLightKeyboardTarget()->OnKeyUp(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnCharacter(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus())
        focus->GetLightKeyboardTarget()->OnCharacter(event);
}

bool CLightWidgetAdapter::CKeyboardTarget::WantsKeyEvent(const IKeyEvent& event)
{
    // Without a focus widget the answer is false, so the key is not claimed for the tree.
    ILightWidget* focus = m_InputManager.GetFocus();
    return focus && focus->GetLightKeyboardTarget()->WantsKeyEvent(event);
}

// Completes CInputManager::SetFocus, which stored the new widget before asking for the native
// focus. When the view gains the focus with no widget recorded, nobody is told.
void CLightWidgetAdapter::CKeyboardTarget::OnFocusGained(const IEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus())
        focus->GetLightKeyboardTarget()->OnFocusGained(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(const IEvent&)
{
    // The capture first: the focus widget's handler may delete the adapter.
    m_InputManager.SetCapture(nullptr);
    // The focus widget is forgotten, not remembered: regaining the native focus later does not
    // restore it.
    m_InputManager.SetFocus(nullptr);
}

// The adapter

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned)
    : CWidget(),
      CWidgetEventsTarget(CWidget::GetWidgetEventsTarget()),
      m_Root(root, owned),
      m_InputManager(*this),
      m_MouseTarget(root, m_InputManager, GetAliveToken()),
      m_KeyboardTarget(m_InputManager),
      m_RootSizeCommand(this, &CLightWidgetAdapter::OnRootSizeChanged),
      m_RootEnabledCommand(this, &CLightWidgetAdapter::OnRootEnabledChanged),
      m_ReleasingNativeFocus(false)
{
    SetOffscreenMode(2);
    root->SetHost(this, &m_InputManager);
    root->GetEnabledChangedEvent().AddListener(m_RootEnabledCommand);
    root->GetGraphics()->GetSizeEvent().AddListener(m_RootSizeCommand);
    // At the start the root's size and enabled state win; after that, changes on either side are
    // passed to the other.
    SetSize(root->GetGraphics()->GetSize());
    SetEnabled(root->IsEnabled());
}

// The listeners go first, so that changes to the root during the teardown no longer call into the
// adapter.
CLightWidgetAdapter::~CLightWidgetAdapter()
{
    ILightWidget* root = m_Root.Get();
    root->GetGraphics()->GetSizeEvent().RemoveListener(&m_RootSizeCommand);
    root->GetEnabledChangedEvent().RemoveListener(&m_RootEnabledCommand);
    // The root leaves the input records while they still exist; a root that is not owned stays without host.
    root->SetHost(nullptr, nullptr);
    // Lets go of the root here in the body, while the input manager and the targets still exist,
    // rather than during member destruction.
    m_Root.Set(nullptr, true);
}

// The two flags act differently: FindWidgetAt applies the root's flag to the root alone and still
// finds its children, while the view's flag makes ContainsPoint refuse the whole tree.
void CLightWidgetAdapter::SetMouseSensitive(bool sensitive)
{
    m_Root->SetMouseSensitive(sensitive);
    CWidget::SetMouseSensitive(sensitive);
}

// Shows only while the root itself is the hover widget, since GetCursor asks that widget and does
// not fall back to its ancestors.
void CLightWidgetAdapter::SetCursor(const ICursor* cursor)
{
    m_Root->SetCursor(cursor);
}

ICursor* CLightWidgetAdapter::GetCursor() const
{
    const ILightWidget* hover = m_MouseTarget.GetHover();
    return hover ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::CreateNative(IWidget& parent)
{
    return CreateNativeView(parent.GetNativeHandle(), Private::GetClass("NSView"), "CWidget");
}

// A point that no widget accepts counts as outside the view, even within its bounds. The cast only
// satisfies FindWidgetAt, which changes nothing.
bool CLightWidgetAdapter::ContainsPoint(const Core::C2DPoint& point) const
{
    return IsMouseSensitive() && FindWidgetAt(*const_cast<ILightWidget*>(m_Root.Get()), point) != nullptr;
}

// The subtree drawer, not the root's own, so that the children are drawn as well.
Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics() const
{
    return const_cast<ILightWidget*>(m_Root.Get())->GetRecursiveGraphics();
}

void CLightWidgetAdapter::OnSize(const IEvent& event)
{
    if (const auto* size = dynamic_cast<const ISizeEvent*>(&event))
        m_Root->GetGraphics()->SetSize(size->GetSize());
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(const IEvent& event)
{
    if (const auto* enable = dynamic_cast<const IEnableEvent*>(&event))
        m_Root->SetEnabled(enable->IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

void CLightWidgetAdapter::OnDestroy(const IEvent& event)
{
    ReleaseFocusAndHover();
    CWidgetEventsTarget::OnDestroy(event);
}

void CLightWidgetAdapter::ClearWidgets()
{
    // The records are emptied before the children go, so that none is left pointing to a deleted
    // widget. The root stays.
    ReleaseFocusAndHover();
    m_Root->RemoveAllChildren();
}

void CLightWidgetAdapter::OnRootSizeChanged()
{
    SetSize(m_Root->GetGraphics()->GetSize());
}

void CLightWidgetAdapter::OnRootEnabledChanged()
{
    SetEnabled(m_Root->IsEnabled());
}

// The focus widget is told of its loss, whereas the capture and hover widgets get no callback.
void CLightWidgetAdapter::ReleaseFocusAndHover()
{
    m_InputManager.SetFocus(nullptr);
    SetNativeFocus(false);
    m_InputManager.SetCapture(nullptr);
    m_MouseTarget.SetHover(nullptr);
}

// Dropping the focus can come back here: clearing it makes the view resign,
// CKeyboardTarget::OnFocusLost calls SetFocus(nullptr), and HasFocus may still be true at that
// moment. The flag stops this second round. Nothing happens without a view or without the native
// focus.
void CLightWidgetAdapter::SetNativeFocus(bool focus)
{
    if (focus)
        SetFocus(true);
    else if (HasFocus() && m_pView && !m_ReleasingNativeFocus)
    {
        // The view resigns inside this call, before it reports the focus gone.
        m_ReleasingNativeFocus = true;
        Private::ClearWindowFocus(m_pView);
        m_ReleasingNativeFocus = false;
    }
}

// The point is in the widget's own coordinates. A hidden widget hides its whole subtree, and a
// child is searched only inside its rectangle, so a grandchild reaching beyond it cannot be hit
// there, just as it is clipped when drawn.
ILightWidget* CLightWidgetAdapter::FindWidgetAt(ILightWidget& widget, const Core::C2DPoint& point)
{
    if (!widget.IsShown())
        return nullptr;
    // The iterator belongs to the caller. It runs from the last child, the topmost, so the first
    // match is the widget seen at that point.
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget*>> children(widget.GetChildren());
    for (children->MoveToLast(); !children->IsAtEnd(); children->MoveToPrevious())
    {
        ILightWidget& child = *children->GetCurrent();
        if (!child.IsShown())
            continue;
        const Core::C2DPoint position = child.GetPosition();
        const Core::C2DSize size = child.GetGraphics()->GetSize();
        // A rectangle holds its left column and top row, not the column and row after its right and bottom edges.
        if (point.IsInside(Core::C2DRectangle(position, size)))
        {
            // Each level subtracts one position: with a child at (10, 10) and a grandchild at (5,
            // 5) in it, the point (18, 17) becomes (8, 7), then (3, 2).
            Core::C2DPoint local = point;
            local += Negated(position);
            if (ILightWidget* found = FindWidgetAt(child, local))
                return found;
        }
    }
    // Tested after the children, so a disabled widget is not hit itself but does not end the
    // search below it.
    if (!widget.IsEnabled())
        return nullptr;
    if (widget.IsMouseSensitive() && widget.HitTest(point))
        return &widget;
    // Null sends the caller's loop on to the next sibling below, so a widget that refuses the
    // point lets it through.
    return nullptr;
}

} // namespace GUI
} // namespace Zolva
