/*
 * Ties a widget to its native view: run-time class methods find the widget through a link in the
 * view, and callbacks are handed on to its event, mouse and keyboard targets. CreateNativeView
 * builds the view, links it, adds it to the parent and lets the events target accept or refuse it.
 * OnPaint draws the widget's graphics directly or, in offscreen mode 2, through a bitmap charged
 * to a pixel budget. Hit testing and mouse tracking share ContainsPoint, so points the graphics
 * reject count as outside for both. Targets may delete the widget, hence the alive token.
 */
#include "Zolva/GUI/Widgets/CWidget.h"

#include "Zolva/GUI/Core/Input/IMouseTarget.h"
#include "Zolva/GUI/Core/Windows/IWindow.h"
#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/CEvent.h"
#include "Zolva/GUI/Mac/Events/COSXEnableEvent.h"
#include "Zolva/GUI/Mac/Events/COSXMouseEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeDrawEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeHitTestEvent.h"
#include "Zolva/GUI/Mac/Events/COSXOpenEvent.h"
#include "Zolva/GUI/Mac/Events/COSXPositionEvent.h"
#include "Zolva/GUI/Mac/Events/COSXSizeEvent.h"
#include "Zolva/GUI/Mac/Events/NSEventQueries.h"
#include "Zolva/GUI/Mac/Events/NativeInput.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeViewDrawing.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Widgets/IWidgetEventsTarget.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"
#include "Zolva/Graphics/Regions/CSimple2DRegion.h"
#include "Zolva/Graphics/Surfaces/CreateDrawSurface.h"
#include "Zolva/Graphics/Surfaces/IAdaptedDrawSurface.h"

#include <memory>
#include <utility>
#include <vector>

namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

const char* const kWidgetIvar = "m_GUIWidgetMember";

// drawRect: finds its widget through the view's own link only (never an adapter).
CWidget* OwnWidget(id view)
{
    // Read as the IWidget pointer first and narrowed afterwards: a direct cast from the untyped
    // pointer to CWidget would skip the adjustment between base and derived addresses.
    IWidget* widget = static_cast<IWidget*>(GetPointerIvar(view, kWidgetLinkIvar));
    return widget ? dynamic_cast<CWidget*>(widget) : nullptr;
}

void DrawRectMessage(id self, SEL selector, NSRect rect)
{
    if (CWidget* widget = OwnWidget(self))
    {
        COSXNativeDrawEvent event(self, selector, rect);
        widget->OnPaint(event);
    }
}

// AppKit leaves out what lies behind an opaque view, so a transparent widget has to answer no
// here.
BOOL IsOpaqueMessage(id self, SEL selector)
{
    IWidget* widget = WidgetFromNativeView(self);
    if (!widget)
        return CallSuperclassBool(self, selector);
    return widget->IsTransparent() ? 0 : 1;
}

// A yes lets the click that activates the window also reach the widget.
BOOL AcceptsFirstMouseMessage(id self, SEL, id)
{
    return WidgetFromNativeView(self) ? 1 : 0;
}

} // namespace

CWidget::CWidget()
    : m_DefaultEvents(*this), m_DefaultMouse(*this), m_DefaultKeyboard(*this), m_pOffscreenBitmap(nullptr),
      m_OffscreenMode(1)
{
    const CCursor arrow(GetStandardCursor(0));
    CWidgetRoot::SetCursor(&arrow);
}

CWidget::~CWidget()
{
    delete m_pOffscreenBitmap;
}

Class CWidget::CreateNativeClass(Class baseClass, const char* className)
{
    const Class cls = CWidgetBase::CreateNativeClass(baseClass, className);
    if (!cls)
        return nullptr;
    AddMethod(cls, GetSelector("drawRect:"), &DrawRectMessage);
    AddMethod(cls, GetSelector("isOpaque"), &IsOpaqueMessage);
    AddMethod(cls, GetSelector("acceptsFirstMouse:"), &AcceptsFirstMouseMessage);
    AddPointerIvar(cls, kWidgetLinkIvar, "^{CWidgetBase=}");
    AddPointerIvar(cls, kWidgetIvar, "^{CWidget=}");
    return cls;
}

bool CWidget::CreateNativeView(NSView* parentView, Class baseClass, const char* baseName)
{
    if (m_pView)
        Destroy();
    const Core::C2DPoint position = GetNativePosition();
    const Core::C2DSize size = GetSize();
    const Class cls = GetNativeClass(baseClass, baseName);
    if (!cls)
        return false;
    const id view = CreateViewOfClass(cls, parentView, Core::C2DRectangle(position, size));
    if (!view)
        return false;
    // The links go in before AddSubview, which can already send the view messages that look for
    // the widget.
    SetWidgetLink(view, this);
    SetPointerIvar(view, kWidgetIvar, this);
    SetViewVisible(view, m_Visible);
    SetViewEnabled(view, m_Enabled);
    // m_pView is not set yet, so the steps are undone by hand. The link is cut before the release,
    // so that no message from the dying view finds the widget.
    if (!AsNSView(parentView))
    {
        SetWidgetLink(view, nullptr);
        ReleaseView(view);
        m_NativeBaseClass = nullptr;
        return false;
    }
    AddSubview(parentView, view);
    m_pView = static_cast<NSView*>(view);
    SetOpacity(GetOpacity());
    AttachToCurrentThread();
    COSXOpenEvent open(Core::C2DRectangle(position, size));
    // The target may refuse the view by returning false, or destroy it itself; m_pView is tested
    // again for both cases.
    if (!OnCreate(open))
        Destroy();
    if (m_pView)
    {
        RegisterNotifications();
        m_LastSize = GetSize();
        HandleFrameChange();
        m_SizeEvent.Notify();
    }
    // Drops the reference from creation. It kept the view valid through the callbacks above; from
    // here on the parent view holds it.
    ReleaseView(view);
    return m_pView != nullptr;
}

bool CWidget::CreateOnLightWidget(ILightWidget& lightWidget)
{
    return CreateOverLightWidget(*this, lightWidget);
}

bool CWidget::CreateOnWindow(IWindow& window)
{
    IWidget* parent = window.GetContentWidget();
    const bool result = parent ? CreateOn(*parent) : false;
    window.SetContentWidget(this, false);
    return result;
}

// An opaque widget claims the point without a bounds test. A transparent one leaves the answer to
// its graphics and, without graphics, claims it as well.
bool CWidget::ContainsPoint(const Core::C2DPoint& point) const
{
    if (!IsMouseSensitive())
        return false;
    if (!IsTransparent())
        return true;
    if (Graphics::I2DGraphics* graphics = GetGraphics())
        return graphics->HitTest(point);
    return true;
}

bool CWidget::OnCreate(IWindowCreateEvent& event)
{
    return GetWidgetEventsTarget().OnCreate(event);
}

void CWidget::OnMovedToWindow(INativeEvent& event)
{
    GetWidgetEventsTarget().OnMovedToWindow(CEvent(event));
}

bool CWidget::IsTransparent() const
{
    if (m_Opacity < 1.0f)
        return true;
    if (Graphics::I2DGraphics* graphics = GetGraphics())
        return graphics->IsTransparent();
    // The native base class is asked directly. Sending isOpaque to the view would run
    // IsOpaqueMessage, which calls this method again without end.
    COSXNativeBoolReturnEvent event(m_pView, GetSelector("isOpaque"));
    if (m_pView && m_NativeBaseClass)
        event.CallDefault(m_NativeBaseClass);
    return event.GetResult() == 0;
}

void CWidget::SetSize(const Core::C2DSize& size)
{
    if (!m_pView)
        if (Graphics::I2DGraphics* graphics = GetGraphics())
            graphics->SetSize(size);
    CWidgetRoot::SetSize(size);
}

void CWidget::SetOffscreenMode(int mode)
{
    if (mode == m_OffscreenMode)
        return;
    m_OffscreenMode = mode;
    if (mode != 2)
    {
        delete m_pOffscreenBitmap;
        m_pOffscreenBitmap = nullptr;
        m_BufferReservation.Release();
    }
}

namespace {

// Widened before multiplying: 50000 x 50000 is 2500000000, more than a signed 32-bit integer
// holds. Empty or negative sizes count 0.
unsigned long long PixelsOf(const Core::C2DSize& size)
{
    return size.GetWidth() > 0 && size.GetHeight() > 0
               ? static_cast<unsigned long long>(size.GetWidth()) * static_cast<unsigned long long>(size.GetHeight())
               : 0;
}

} // namespace

// A bitmap of the right size is reused. Otherwise the old bitmap and its reservation go first, so
// that a resize is not charged for both; null then means an empty size or a refused reservation.
// The widget keeps ownership, and the pointer lasts until the bitmap is replaced or dropped.
Graphics::CDIBBitmap* CWidget::GetOffscreenBitmap()
{
    const Core::C2DSize size = GetSize();
    if (m_pOffscreenBitmap && m_pOffscreenBitmap->GetSize() == size)
        return m_pOffscreenBitmap;
    delete m_pOffscreenBitmap;
    m_pOffscreenBitmap = nullptr;
    m_BufferReservation.Release();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0 || !m_BufferReservation.Reserve(PixelsOf(size)))
        return nullptr;
    m_pOffscreenBitmap = new Graphics::CDIBBitmap(size, 24);
    return m_pOffscreenBitmap;
}

void CWidget::SetPixelBudget(std::shared_ptr<Graphics::IPixelBudget> budget)
{
    m_BufferReservation.SetBudget(std::move(budget));
    if (m_pOffscreenBitmap && !m_BufferReservation.Reserve(PixelsOf(m_pOffscreenBitmap->GetSize())))
    {
        delete m_pOffscreenBitmap;
        m_pOffscreenBitmap = nullptr;
    }
}

bool CWidget::ReserveOffscreenBitmap()
{
    if (m_OffscreenMode != 2 || !GetGraphics())
        return true;
    return m_BufferReservation.Reserve(PixelsOf(GetSize()));
}

void CWidget::OnPaint(COSXNativeDrawEvent& event)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    if (!graphics)
    {
        DefaultWindowProc(event);
        return;
    }
    CGContextRef port = BeginViewDrawing(m_pView);
    if (!port)
        return;
    std::unique_ptr<Graphics::IDrawSurface> surface(Graphics::CreateDrawSurface(port));
    if (surface)
    {
        const std::vector<Core::C2DRectangle> dirty = GetRectsBeingDrawn(m_pView);
        std::unique_ptr<Graphics::CSimple2DRegion> region;
        for (const Core::C2DRectangle& rectangle : dirty)
            if (!region)
                region.reset(new Graphics::CSimple2DRegion(rectangle));
            else
                region->UnionWithRectangle(rectangle);
        if (!region)
            region.reset(new Graphics::CSimple2DRegion(Core::C2DRectangle()));
        // Null in mode 2 means no buffer: with a size such as 200 x 100 the budget refused and the
        // graphics draw straight to the view, while with 0 x 100 nothing is drawn.
        Graphics::CDIBBitmap* bitmap = m_OffscreenMode == 2 ? GetOffscreenBitmap() : nullptr;
        if (bitmap)
        {
            // The bitmap is reused between paints, so old pixels would show through wherever a
            // transparent widget draws nothing.
            if (IsTransparent())
                bitmap->Clear();
            std::unique_ptr<Graphics::IDrawSurface> bitmapSurface(bitmap->GetSurface());
            if (bitmapSurface)
                graphics->Draw(*bitmapSurface, region.get());
            // The bitmap's surface is closed before the bitmap is copied. Only the dirty
            // rectangles go to the view, each at the same position in both.
            bitmapSurface.reset();
            for (const Core::C2DRectangle& r : dirty)
                surface->DrawBitmap(*bitmap, r.GetPosition(), r.GetPosition(), r.GetSize(), 255);
        }
        else if (m_OffscreenMode != 2 || PixelsOf(GetSize()) > 0)
            graphics->Draw(*surface, region.get());
        // An adapted surface gives the context back for release here; when no surface could be
        // made, the port itself is released.
        if (auto* adapted = dynamic_cast<Graphics::IAdaptedDrawSurface*>(surface.get()))
            ReleaseViewDrawingContext(adapted->DetachNativeContext());
    }
    else
        ReleaseViewDrawingContext(port);
    EndViewDrawing(port);
}

void CWidget::OnNativeEvent(INativeEvent& native)
{
    switch (DispatchNativeInput(native, m_Input, GetAliveToken(), GetMouseTarget(), GetKeyboardTarget()))
    {
    case kNativeInputHandled:
        break;
    case kNativeInputRunDefault:
        DefaultWindowProc(native);
        break;
    case kNativeInputRunDefaultWithView:
        // The targets may have destroyed the view during dispatch; this result runs the default
        // only if it still exists.
        if (m_pView)
            DefaultWindowProc(native);
        break;
    }
}

void CWidget::OnTrackingEvent(INativeEvent& native)
{
    auto* event = dynamic_cast<COSXNativeNSEvent*>(&native);
    NSEvent* nsEvent = native.GetNSEvent();
    if (!event || !nsEvent)
        return;
    IMouseTarget& mouse = GetMouseTarget();
    // Each target call may delete this widget; nothing of it is touched after that.
    const std::weak_ptr<const bool> alive(GetAliveToken());
    if (IsMouseExitedEvent(nsEvent))
    {
        if (!m_MouseOver)
            return;
        m_MouseOver = false;
        mouse.OnMouseLeave(CEvent(native));
        if (!alive.expired())
            m_MouseOverEvent.Notify();
        return;
    }
    if (!IsMouseMovedEvent(nsEvent))
        return;
    // The tracking owner receives the event: the position is taken against this widget's view.
    COSXNativeNSEvent atView(m_pView, event->GetSelector(), nsEvent);
    COSXMouseEvent e(atView, m_Input.m_LeftDown, m_Input.m_MiddleDown, m_Input.m_RightDown);
    // Enter and leave come from comparing each move with m_MouseOver: moves that hit, miss and hit
    // again give enter and move, leave, then enter and move.
    if (ContainsPoint(e.GetPosition()))
    {
        if (!m_MouseOver)
        {
            m_MouseOver = true;
            mouse.OnMouseEnter(e);
            if (alive.expired())
                return;
            m_MouseOverEvent.Notify();
            if (alive.expired())
                return;
        }
        mouse.OnMouseMove(e);
    }
    else if (m_MouseOver)
    {
        m_MouseOver = false;
        mouse.OnMouseLeave(e);
        if (!alive.expired())
            m_MouseOverEvent.Notify();
    }
}

void CWidget::OnDestroy(INativeEvent& event)
{
    GetWidgetEventsTarget().OnDestroy(CEvent(event));
    CWidgetBase::OnDestroy(event);
}

void CWidget::OnFrameChanged()
{
    IWidgetEventsTarget& target = GetWidgetEventsTarget();
    target.OnSize(COSXSizeEvent(GetSize()));
    target.OnMove(COSXPositionEvent(GetViewCocoaOrigin(m_pView)));
}

void CWidget::OnHitTest(COSXNativeHitTestEvent& event)
{
    DefaultWindowProc(event);
    // A child view or no view found by the default search stands. Only a hit on this very view is
    // checked further, and null then lets the click go to what lies behind. AppKit gives the point
    // in the superview's coordinates, hence the conversion.
    if (!m_pView || event.GetResult() != static_cast<id>(m_pView))
        return;
    if (!ContainsPoint(PointFromSuperview(m_pView, event.GetPoint())))
        event.SetResult(nullptr);
}

bool CWidget::UsesDefaultTargets()
{
    // One replaced target is enough to count as custom, even one that forwards to the defaults, as
    // CScrollablePane does.
    return &GetKeyboardTarget() == &m_DefaultKeyboard && &GetMouseTarget() == &m_DefaultMouse;
}

void CWidget::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    if (UsesDefaultTargets())
        DefaultWindowProc(event);
    else
        event.SetResult(true);
}

void CWidget::OnBecomeFirstResponder(COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget().OnFocusGained(event);
    // A custom target's own result is overruled, so focus is not refused; with the defaults the
    // event keeps what the callback left in it.
    if (!UsesDefaultTargets())
        event.SetResult(true);
}

void CWidget::OnResignFirstResponder(COSXNativeBoolReturnEvent& event)
{
    GetKeyboardTarget().OnFocusLost(event);
    if (!UsesDefaultTargets())
        event.SetResult(true);
}

void CWidget::OnSetEnabled(COSXNativeBoolEvent& event)
{
    GetWidgetEventsTarget().OnEnable(COSXEnableEvent(event));
}

} // namespace GUI
} // namespace Zolva
