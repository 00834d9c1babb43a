/*
 * Keeps a window's state in members and mirrors it to the native window. While m_pWindow is null,
 * position, size and title live in the members alone; once it is set, their getters read the
 * native value back into those members. The content widget's size event drives FitToContent, and
 * that listener must be removed before the widget is replaced or deleted.
 */
#include "Zolva/GUI/Windows/CWindowRoot.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/NativeHandles.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

namespace Zolva {
namespace GUI {

using namespace Private;

CWindowRoot::CWindowRoot()
    : m_pWindow(nullptr), m_ContentWidget(nullptr, false), m_FitCommand(this, &CWindowRoot::FitToContent),
      m_FitAttached(false), m_CloseOnEscape(false), m_CloseRequested(false)
{
}

CWindowRoot::~CWindowRoot()
{
    // Derived parts are already destroyed here, so listeners may drop their pointer but not use
    // the window as a derived type.
    m_DeletedEvent.Notify();
    DetachFitCommand();
    // The buttons may be inside the content: they leave the manager before they go.
    m_DefaultButtonManager.Clear();
    m_ContentWidget.Set(nullptr, false); // deletes an owned widget
}

NSWindow* CWindowRoot::GetNativeWindow() const
{
    return m_pWindow ? static_cast<NSWindow*>(GetWindowOwner(m_pWindow)) : nullptr;
}

void CWindowRoot::OnVisibilityChanged()
{
    ShowWindow(m_pWindow, m_Visible);
}

bool CWindowRoot::IsShown() const
{
    return IsWindowVisible(m_pWindow);
}

void CWindowRoot::SetPosition(const Core::C2DPoint& position)
{
    m_Position = position;
    if (m_pWindow && GetPosition() != position)
        SetWindowTopLeft(m_pWindow, position);
    // Stored again because GetPosition overwrites m_Position: with the native window at (0, 0) and
    // a request for (10, 20), the comparison puts (0, 0) in the member and this line brings back
    // (10, 20).
    m_Position = position;
}

void CWindowRoot::Move(const Core::C2DVector& offset)
{
    if (m_pWindow)
        MoveWindowBy(m_pWindow, offset);
    else
        m_Position += offset;
}

Core::C2DPoint CWindowRoot::GetPosition() const
{
    if (m_pWindow)
        m_Position = GetWindowPosition(m_pWindow);
    return m_Position;
}

void CWindowRoot::BringToFront()
{
    ActivateWindow(m_pWindow);
}

bool CWindowRoot::IsTransparent() const
{
    return !IsWindowOpaque(m_pWindow);
}

void CWindowRoot::SetFocus(bool focus)
{
    if (focus)
        MakeKeyWindow(m_pWindow);
}

bool CWindowRoot::HasFocus() const
{
    return IsKeyWindow(m_pWindow);
}

void CWindowRoot::OnOpacityChanged()
{
    SetWindowAlpha(m_pWindow, m_Opacity);
}

void CWindowRoot::ShowOnTop()
{
    ShowWindowOnTop(m_pWindow);
}

void CWindowRoot::SetTitle(const char* title)
{
    m_Title = title ? title : "";
    SetWindowTitle(m_pWindow, title);
}

const char* CWindowRoot::GetTitle()
{
    if (m_pWindow)
        GetWindowTitle(m_pWindow, m_Title);
    // The characters belong to m_Title, so the pointer should not be kept past the next SetTitle
    // or GetTitle.
    return m_Title.GetString();
}

IWidget* CWindowRoot::GetContentWidget()
{
    // Asks the native content view, not m_ContentWidget, so the answer is null before creation
    // even when a widget is set.
    return m_pWindow ? WidgetFromNativeView(GetWindowContentView(m_pWindow)) : nullptr;
}

void CWindowRoot::DetachFitCommand()
{
    if (m_FitAttached && m_ContentWidget.Get())
        m_ContentWidget->GetSizeEvent().RemoveListener(&m_FitCommand);
    m_FitAttached = false;
}

void CWindowRoot::SetContentWidget(IWidget* widget, bool owned)
{
    // Needs the old widget, which the next step may delete.
    DetachFitCommand();
    m_ContentWidget.Set(widget, owned); // deletes the old one when owned and replaced
    if (!widget)
        return;
    SetWindowContentView(m_pWindow, widget->GetNativeHandle());
    widget->GetSizeEvent().AddListener(m_FitCommand);
    m_FitAttached = true;
}

void CWindowRoot::FitToContent()
{
    IWidget* content = m_ContentWidget.Get();
    if (!content)
        return;
    // The border is frame minus client. With frame 400x322, client 400x300 and content 500x350,
    // the new frame is 500x372.
    const Core::C2DSize frame = GetSize();
    const Core::C2DSize client = GetClientSize();
    const Core::C2DSize wanted = content->GetSize();
    SetSize(Core::C2DSize(wanted.GetWidth() + frame.GetWidth() - client.GetWidth(),
                          wanted.GetHeight() + frame.GetHeight() - client.GetHeight()));
}

void CWindowRoot::SetSize(const Core::C2DSize& size)
{
    m_Size = size;
    if (m_pWindow && GetSize() != size)
        SetWindowSize(m_pWindow, size);
    // As in SetPosition, the comparison through GetSize has overwritten the member.
    m_Size = size;
}

Core::C2DSize CWindowRoot::GetSize() const
{
    // Before creation the caller gets a default size, while m_Size keeps the value from SetSize.
    if (!m_pWindow)
        return Core::C2DSize();
    m_Size = GetWindowSize(m_pWindow);
    return m_Size;
}

Core::C2DSize CWindowRoot::GetClientSize() const
{
    return GetWindowClientSize(m_pWindow);
}

Core::C2DRectangle CWindowRoot::GetClientRect() const
{
    return GetWindowClientRect(m_pWindow);
}

} // namespace GUI
} // namespace Zolva
