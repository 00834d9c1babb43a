/*
 * Gives a widget working geometry, visibility and focus calls with or without a native view.
 * Setters store the value and pass it to the view if there is one; position and size getters copy
 * the view's current value into the mutable members first, so even const calls can change them.
 * The enabled, visible and opacity hooks are called by the state base class and push the change on
 * to the view.
 */
#include "Zolva/GUI/Widgets/CWidgetRoot.h"

#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Widgets/CWidgetIterator.h"
#include "Zolva/GUI/Widgets/WrapNativeView.h"

namespace Zolva {
namespace GUI {

using namespace Private;

CWidgetRoot::CWidgetRoot()
    : m_pView(nullptr), m_pCursor(nullptr), m_MouseOver(false), m_MouseSensitive(true), m_AutoFocus(false)
{
}

CWidgetRoot::~CWidgetRoot()
{
    // Derived parts are already destroyed here, so a listener that calls virtual methods on this
    // widget reaches this class's versions.
    m_DeletedEvent.Notify();
    delete m_pCursor;
}

void CWidgetRoot::OnEnabledChanged()
{
    SetViewEnabled(m_pView, m_Enabled);
}

NSWindow* CWidgetRoot::GetNativeWindow() const
{
    return static_cast<NSWindow*>(GetViewWindow(m_pView));
}

void CWidgetRoot::OnVisibilityChanged()
{
    SetViewVisible(m_pView, m_Visible);
}

bool CWidgetRoot::IsShown() const
{
    return IsViewShown(m_pView);
}

void CWidgetRoot::SetPosition(const Core::C2DPoint& position)
{
    m_Position = position;
    if (m_pView && GetPosition() != position)
        SetViewPosition(m_pView, position);
    // GetPosition above overwrites m_Position with the view's old place, so the request is stored
    // again: moving from (10,10) to (30,10), the comparison resets it to (10,10) and this line
    // restores (30,10).
    m_Position = position;
}

void CWidgetRoot::Move(const Core::C2DVector& offset)
{
    if (m_pView)
        MoveViewBy(m_pView, offset);
    else
        m_Position += offset;
}

Core::C2DPoint CWidgetRoot::GetPosition() const
{
    if (m_pView)
        m_Position = GetViewPosition(m_pView);
    return m_Position;
}

void CWidgetRoot::BringToFront()
{
    BringViewToFront(m_pView);
}

bool CWidgetRoot::IsTransparent() const
{
    return !IsViewOpaque(m_pView);
}

void CWidgetRoot::SetFocus(bool focus)
{
    if (focus)
        FocusView(m_pView);
}

float CWidgetRoot::AdmitOpacity(float opacity)
{
    opacity = ClampOpacity(opacity);
    if (m_pView)
        SetViewAlpha(m_pView, opacity);
    return opacity;
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point) const
{
    return HitTestView(m_pView, point);
}

void CWidgetRoot::InvalidateRect(const Core::C2DRectangle& rectangle)
{
    InvalidateViewRect(m_pView, rectangle);
}

void CWidgetRoot::Invalidate()
{
    if (m_pView && IsShown())
        InvalidateRect(GetClientRect());
}

void CWidgetRoot::SetCursor(const ICursor* cursor)
{
    delete m_pCursor;
    m_pCursor = cursor ? cursor->Clone() : nullptr;
}

IWidget* CWidgetRoot::GetParent()
{
    return m_pView ? WrapNativeView(static_cast<NSView*>(GetParentView(m_pView))) : nullptr;
}

void CWidgetRoot::SetParent(IWidget* parent)
{
    // A null parent is ignored, so this call cannot detach a view.
    if (m_pView && parent)
        SetViewParent(m_pView, parent->GetNativeHandle());
}

Containers::I2WaysIterator<IWidget*>* CWidgetRoot::GetChildren()
{
    // The iterator starts at index -1 with no current child; move it before reading.
    return new CWidgetIterator(this);
}

void CWidgetRoot::PlaceAbove(const IWidget& other)
{
    PlaceViewAbove(m_pView, other.GetNativeHandle());
}

Core::C2DPoint CWidgetRoot::GetNativePosition() const
{
    return m_pView ? GetViewPosition(m_pView) : GetScreenPosition();
}

Core::C2DPoint CWidgetRoot::GetScreenPosition() const
{
    return m_pView ? GetViewScreenPosition(m_pView) : m_Position;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size)
{
    m_Size = size;
    // Asks the view directly, because GetSize would overwrite the size just stored.
    if (m_pView && GetViewSize(m_pView) != size)
        SetViewSize(m_pView, size);
}

Core::C2DSize CWidgetRoot::GetSize() const
{
    if (m_pView)
        m_Size = GetViewSize(m_pView);
    return m_Size;
}

Core::C2DSize CWidgetRoot::GetClientSize() const
{
    // Unlike GetSize, leaves m_Size as it was.
    return m_pView ? GetViewSize(m_pView) : m_Size;
}

Core::C2DRectangle CWidgetRoot::GetClientRect() const
{
    return Core::C2DRectangle(Core::C2DPoint(), GetClientSize());
}

} // namespace GUI
} // namespace Zolva
