/*
 * Routes an operation on a raw view or window handle along one of two paths. The handle is looked
 * up in the links to the framework; a hit sends the call to the widget or window object, a miss
 * sends the handle itself to the native helper. Nothing is cached, so a handle that gains or loses
 * its link changes path at the next call. Some operations skip the lookup and run natively for
 * both kinds of handle, such as point conversion, stacking above another view, the parent query
 * and closing a window. A null handle finds no framework object and reaches the native helper as
 * null.
 */
#include "Zolva/GUI/Mac/NativeHandleFacade.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Core/Windows/IWindow.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

// Null for a null view and for a view with neither a link nor an adapter; callers take their
// native branch on it.
IWidget* Widget(NSView* view)
{
    return WidgetFromNativeView(view);
}

IWindow* Window(NSWindow* window)
{
    return WindowFromNative(window);
}

} // namespace

void NativeViewMove(NSView* view, const Core::C2DVector& offset)
{
    if (IWidget* widget = Widget(view))
        widget->Move(offset);
    else
        MoveViewBy(view, offset);
}

void NativeViewSetVisible(NSView* view, bool visible)
{
    if (IWidget* widget = Widget(view))
        widget->SetVisible(visible);
    else
        SetViewVisible(view, visible);
}

void NativeViewSetEnabled(NSView* view, bool enabled)
{
    if (IWidget* widget = Widget(view))
        widget->SetEnabled(enabled);
    else
        SetViewEnabled(view, enabled);
}

void NativeViewSetSize(NSView* view, const Core::C2DSize& size)
{
    if (IWidget* widget = Widget(view))
        widget->SetSize(size);
    else
        SetViewSize(view, size);
}

void NativeViewDestroy(NSView* view)
{
    // Destroy is called through the ISystemObject base, so the name is looked up there and not in
    // IWidget. A view without a widget has no such call and is handed to the removal from its
    // parent instead.
    if (IWidget* widget = Widget(view))
        static_cast<ISystemObject*>(widget)->Destroy();
    else
        RemoveViewFromParent(view);
}

void NativeViewBringToFront(NSView* view)
{
    if (IWidget* widget = Widget(view))
        widget->BringToFront();
    else
        BringViewToFront(view);
}

void NativeViewPlaceAbove(NSView* view, NSView* other)
{
    // Both handles go to the native operation even when they have widgets, so a framework view and
    // a foreign one can be ordered against each other.
    PlaceViewAbove(view, other);
}

void NativeViewSetFocus(NSView* view)
{
    if (IWidget* widget = Widget(view))
        widget->SetFocus(true);
    else
        FocusView(view);
}

void NativeViewScreenToClient(NSView* view, Core::C2DPoint& point)
{
    // The caller's point is both input and result: it is overwritten with the converted value.
    ScreenToView(view, point);
}

void NativeViewClientToScreen(NSView* view, Core::C2DPoint& point)
{
    ViewToScreen(view, point);
}

void NativeViewSetParent(NSView* view, NSView* parent)
{
    IWidget* widget = Widget(view);
    IWidget* parentWidget = Widget(parent);
    // IWidget::SetParent takes a widget, so the framework path needs one at both ends. A widget
    // moved into a foreign view, a foreign view moved into a widget, and a null parent all take
    // the native path.
    if (widget && parentWidget)
        widget->SetParent(parentWidget);
    else
        SetViewParent(view, parent);
}

bool NativeViewIsShown(NSView* view)
{
    if (IWidget* widget = Widget(view))
        return widget->IsShown();
    return IsViewShown(view);
}

bool NativeViewIsOpaque(NSView* view)
{
    // The widget answers for transparency, the opposite question, hence the negation.
    if (IWidget* widget = Widget(view))
        return !widget->IsTransparent();
    return IsViewOpaque(view);
}

Core::C2DPoint NativeViewGetPositionInParent(NSView* view)
{
    // Widgets tell this position apart from the one NativeViewGetPosition answers; for a foreign
    // view both functions give the same value.
    if (IWidget* widget = Widget(view))
        return widget->GetNativePosition();
    return GetViewPosition(view);
}

Core::C2DPoint NativeViewGetPosition(NSView* view)
{
    if (IWidget* widget = Widget(view))
        return widget->GetPosition();
    return GetViewPosition(view);
}

Core::C2DPoint NativeViewGetScreenPosition(NSView* view)
{
    if (IWidget* widget = Widget(view))
        return widget->GetScreenPosition();
    return GetViewScreenPosition(view);
}

Core::C2DSize NativeViewGetSize(NSView* view)
{
    if (IWidget* widget = Widget(view))
        return widget->GetSize();
    return GetViewSize(view);
}

Core::C2DSize NativeViewGetNativeSize(NSView* view)
{
    // For a widget this is the client size, which need not equal the GetSize answer above; a
    // foreign view has one size for both queries.
    if (IWidget* widget = Widget(view))
        return static_cast<ISystemObject*>(widget)->GetClientSize();
    return GetViewSize(view);
}

Core::C2DRectangle NativeViewGetBounds(NSView* view)
{
    if (IWidget* widget = Widget(view))
        return static_cast<ISystemObject*>(widget)->GetClientRect();
    return GetViewBounds(view);
}

NSView* NativeViewGetParent(NSView* view)
{
    // The parent is read from the native hierarchy, so the answer can be a view that has no
    // widget.
    return static_cast<NSView*>(GetParentView(view));
}

NSWindow* NativeViewGetWindow(NSView* view)
{
    if (IWidget* widget = Widget(view))
        return widget->GetNativeWindow();
    return static_cast<NSWindow*>(GetViewWindow(view));
}

bool NativeViewHasFocus(NSView* view)
{
    if (IWidget* widget = Widget(view))
        return widget->HasFocus();
    return ViewHasFocus(view);
}

bool NativeViewHitTest(NSView* view, const Core::C2DPoint& point)
{
    if (IWidget* widget = Widget(view))
        return widget->HitTest(point);
    return HitTestView(view, point);
}

void NativeWindowSetPosition(NSWindow* window, const Core::C2DPoint& position)
{
    if (IWindow* framework = Window(window))
        framework->SetPosition(position);
    else
        SetWindowTopLeft(window, position);
}

void NativeWindowMove(NSWindow* window, const Core::C2DVector& offset)
{
    if (IWindow* framework = Window(window))
        framework->Move(offset);
    else
        MoveWindowBy(window, offset);
}

void NativeWindowSetVisible(NSWindow* window, bool visible)
{
    if (IWindow* framework = Window(window))
        framework->SetVisible(visible);
    else
        ShowWindow(window, visible);
}

void NativeWindowClose(NSWindow* window)
{
    // Framework windows take this native path too; no IWindow method is called from here.
    CloseWindow(window);
}

void NativeWindowSetAlpha(NSWindow* window, float alpha)
{
    // The alpha is passed on as given on both paths; no range is enforced here.
    if (IWindow* framework = Window(window))
        framework->SetOpacity(alpha);
    else
        SetWindowAlpha(window, alpha);
}

bool NativeWindowIsVisible(NSWindow* window)
{
    if (IWindow* framework = Window(window))
        return framework->IsShown();
    return IsWindowVisible(window);
}

bool NativeWindowIsOpaque(NSWindow* window)
{
    if (IWindow* framework = Window(window))
        return !framework->IsTransparent();
    return IsWindowOpaque(window);
}

Core::C2DSize NativeWindowGetSize(NSWindow* window)
{
    // Size and position are read from the native window for both kinds, although setting the
    // position goes through the framework object when there is one.
    return GetWindowSize(window);
}

Core::C2DPoint NativeWindowGetPosition(NSWindow* window)
{
    return GetWindowPosition(window);
}

NSWindow* NativeWindowGetOwner(NSWindow* window)
{
    if (IWindow* framework = Window(window))
        return framework->GetNativeWindow();
    return static_cast<NSWindow*>(GetWindowOwner(window));
}

void NativeWindowSetParent(NSWindow* window, NSWindow* parent)
{
    // Only the window being changed is looked up. The parent stays a native handle on both paths,
    // so it may be foreign.
    if (IWindow* framework = Window(window))
        framework->SetOwnerWindow(parent);
    else
        SetWindowParent(window, parent);
}

NSWindow* NativeGetKeyWindow()
{
    return static_cast<NSWindow*>(GetKeyWindow());
}

void NativeWindowGetTitle(NSWindow* window, Core::CCharString& title)
{
    // The title is written into the caller's string on either path, replacing what it held.
    if (IWindow* framework = Window(window))
        title = framework->GetTitle();
    else
        GetWindowTitle(window, title);
}

Core::C2DPoint RectGetPosition(const Core::C2DRectangle& rectangle)
{
    return rectangle.GetPosition();
}

} // namespace GUI
} // namespace Zolva
