/*
 * Places the editor in a child window above the host's window and keeps the two in step.
 * AttachToPort drives the life cycle: a port wraps the host window, creates or moves the editor
 * window, opens the editor in it and shows it; a null port undoes this. Before that, GetViewRect
 * can open the editor in a spare content view just to learn its size. Later size and opacity
 * changes arrive through the two listeners, which the destructor must remove while the editor
 * still exists.
 */
#include "ZolvaExt/RTASPlugin/CRTASPluginViewHelper.h"

#include "ZolvaExt/RTASPlugin/CMyRTASWindow.h"
#include "ZolvaExt/RTASPlugin/CRTASEffectProcess.h"

#include "Zolva/Audio/Plugin/IPluginGUI.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include "RTAS/CCustomView.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

#include <algorithm>

namespace ZolvaExt {
namespace RTASPlugin {

using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::GUI::Private::CAutoreleasePoolScope;

namespace {

// Mac rectangles hold 16-bit edges.
int16_t Extent(int value)
{
    // Clamps instead of wrapping: 40000 becomes 32767 and -5 becomes 0.
    return static_cast<int16_t>(std::max(0, std::min(32767, value)));
}

Rect SizeRect(const C2DSize& size)
{
    // The order is top, left, bottom, right, so the height comes before the width.
    return Rect{0, 0, Extent(size.GetHeight()), Extent(size.GetWidth())};
}

} // namespace

CRTASPluginViewHelper::CRTASPluginViewHelper(Zolva::Audio::Plugin::IPluginGUI* editor, CRTASEffectProcess* process)
    : m_SizeListener(this, &CRTASPluginViewHelper::OnEditorSizeChanged), m_pEditor(editor), m_pProcess(process),
      m_pContentView(nullptr), m_pEditorWindow(nullptr), m_pHostWindow(nullptr),
      m_OpacityListener(this, &CRTASPluginViewHelper::OnEditorOpacityChanged), m_Attached(false)
{
    m_pContentView = static_cast<NSView*>(ObjCSend(ObjCSend(objc_getClass("NSView"), "alloc"), "init"));
    m_pEditorWindow = new CMyRTASWindow;
    if (m_pEditor)
    {
        m_pEditor->GetSizeChangedEvent().AddListener(m_SizeListener);
        m_pEditor->GetOpacityChangedEvent().AddListener(m_OpacityListener);
    }
}

CRTASPluginViewHelper::~CRTASPluginViewHelper()
{
    CAutoreleasePoolScope pool;
    ObjCSend<void>(m_pContentView, "release");
    m_pContentView = nullptr;
    m_pEditorWindow->Destroy();
    ReleaseHostWindow();
    if (m_pEditor)
    {
        // The listeners are members of this object; left registered, they would be called after it
        // is gone.
        m_pEditor->GetSizeChangedEvent().RemoveListener(&m_SizeListener);
        m_pEditor->GetOpacityChangedEvent().RemoveListener(&m_OpacityListener);
    }
    // Deleted last, because ReleaseHostWindow still asks the window object whether it is created.
    delete m_pEditorWindow;
}

void CRTASPluginViewHelper::GetViewRect(Rect* rect)
{
    if (!rect || !m_pEditor)
        return;
    if (!m_Attached && m_pContentView)
        m_pEditor->Open(m_pContentView);
    *rect = SizeRect(m_pEditor->GetSize());
}

void CRTASPluginViewHelper::AttachToPort(GrafPtr port)
{
    CAutoreleasePoolScope pool;
    if (!port)
    {
        // The editor is closed before the window that holds its view is destroyed.
        if (m_pEditor)
            m_pEditor->Close();
        m_pEditorWindow->Destroy();
        ReleaseHostWindow();
        m_Attached = false;
        return;
    }
    WindowRef carbon = GetWindowFromPort(port);
    // A port without a window leaves the present attachment as it is.
    if (!carbon)
        return;
    ReleaseHostWindow();
    // initWithWindowRef: does not retain the Carbon window, but the Cocoa window releases it when
    // deallocated. This retain balances that release and leaves the host's own reference alone.
    CFRetain(carbon);
    m_pHostWindow = static_cast<NSWindow*>(
        ObjCSend<id, WindowRef>(ObjCSend(objc_getClass("NSWindow"), "alloc"), "initWithWindowRef:", carbon));
    if (!m_pHostWindow)
        return;
    if (m_pEditorWindow->IsCreated())
        ObjCSend<void, id, NSWindowOrderingMode>(m_pHostWindow, "addChildWindow:ordered:",
                                                 m_pEditorWindow->GetNativeHandle(), NSWindowAbove);
    else
    {
        // Empty and hidden at first, so nothing shows until the position and size are set below.
        m_pEditorWindow->SetSize(C2DSize(0, 0));
        m_pEditorWindow->SetVisible(false);
        m_pEditorWindow->CreateNative(m_pHostWindow);
    }
    Zolva::GUI::IWidget* content = m_pEditorWindow->GetContentWidget();
    if (!content || !m_pEditor)
        return;
    m_pEditor->Open(content->GetNativeHandle());
    // From here on GetViewRect no longer moves the editor to the spare content view, and size
    // changes are reported to the host.
    m_Attached = true;
    Rect bounds;
    GetPortBounds(port, &bounds);
    // A port origin at or left of and above zero is turned into a shift: left -20 and top -30 give
    // (20, 30). If either edge is positive, there is no shift.
    const C2DPoint offset = bounds.left <= 0 && bounds.top <= 0 ? C2DPoint(-bounds.left, -bounds.top) : C2DPoint(0, 0);
    const C2DPoint host =
        Zolva::GUI::Private::GetViewScreenPosition(ObjCSend(m_pHostWindow, "contentView"));
    m_pEditorWindow->SetPosition(C2DPoint(host.GetX() + offset.GetX(), host.GetY() + offset.GetY()));
    m_LastSize = m_pEditor->GetSize();
    m_pEditor->SetVisible(true);
    content->SetSize(m_LastSize);
    m_pEditorWindow->SetVisible(true);
    ApplyOpacity();
}

void CRTASPluginViewHelper::OnEditorSizeChanged()
{
    CCustomView* view = m_pProcess ? m_pProcess->GetPlugInView() : nullptr;
    if (!m_Attached || !view || !m_pEditor)
        return;
    const C2DSize size = m_pEditor->GetSize();
    if (size == m_LastSize)
        return;
    // Stored before the view and the host are told, so a size event raised by those calls with the
    // same size stops at the comparison above.
    m_LastSize = size;
    view->SetRect(SizeRect(size));
    if (Zolva::GUI::IWidget* content = m_pEditorWindow->GetContentWidget())
        content->SetSize(size);
    m_pProcess->SendPlugInWindowSizeChanged();
}

void CRTASPluginViewHelper::OnEditorOpacityChanged()
{
    ApplyOpacity();
}

void CRTASPluginViewHelper::ApplyOpacity()
{
    if (!m_pHostWindow || !m_pEditor)
        return;
    // Going through 0 makes the next call a real change even if the window already had that value,
    // unless the opacity itself is 0.
    ObjCSend<void, CGFloat>(m_pHostWindow, "setAlphaValue:", 0);
    ObjCSend<void, CGFloat>(m_pHostWindow, "setAlphaValue:", static_cast<CGFloat>(m_pEditor->GetOpacity()));
}

void CRTASPluginViewHelper::ReleaseHostWindow()
{
    // Makes repeated calls harmless, as the pointer is cleared at the end.
    if (!m_pHostWindow)
        return;
    if (m_pEditorWindow->IsCreated())
        ObjCSend<void, id>(m_pHostWindow, "removeChildWindow:", m_pEditorWindow->GetNativeHandle());
    ObjCSend<void>(m_pHostWindow, "release");
    m_pHostWindow = nullptr;
}

} // namespace RTASPlugin
} // namespace ZolvaExt
