/*
 * Ties a plug-in editor's life to that of a native window. SetEditor stores the editor and creates
 * the window; the creation event comes back to CWindowEvents, which fetches the editor through
 * GetEditor, opens it and starts the idle timer. Size events of the editor run Fit, and the
 * destruction event closes the editor and stops the timer. The editor pointer is borrowed and
 * never deleted here, so it must stay valid until SetEditor replaces it or the window is
 * destroyed.
 */
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"

#include "Zolva/GUI/Mac/NativeHandleFacade.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

CPluginEditorWindow::CWindowEvents::CWindowEvents(GUI::IWidgetEventsTarget& handler, CPluginEditorWindow& window)
    : CWidgetEventsTarget(handler), m_Window(window), m_pIdleTimer(nullptr)
{
}

CPluginEditorWindow::CWindowEvents::~CWindowEvents()
{
    RemoveIdleTimer();
}

bool CPluginEditorWindow::CWindowEvents::OnCreate(const GUI::IEvent&)
{
    // Stays false without an editor, which refuses the creation; the timer is started even then,
    // and OnDestroy or a destructor removes it.
    bool result = false;
    Plugin::IPluginEditor* editor = m_Window.GetEditor();
    if (editor)
    {
        NSView* content = m_Window.GetContentView();
        result = editor->Open(content);
        if (result && content)
            GUI::NativeViewSetSize(content, editor->GetSize());
    }
    // A timer left by a creation that never saw its destruction is replaced, not leaked.
    RemoveIdleTimer();
    m_pIdleTimer = new Core::TCommand<CWindowEvents>(this, &CWindowEvents::OnIdle);
    m_Window.GetTimerProvider().AddTimer(kIdlePeriod, m_pIdleTimer);
    return result;
}

void CPluginEditorWindow::CWindowEvents::OnDestroy(const GUI::IEvent& event)
{
    if (Plugin::IPluginEditor* editor = m_Window.GetEditor())
        editor->Close();
    RemoveIdleTimer();
    CWidgetEventsTarget::OnDestroy(event);
}

void CPluginEditorWindow::CWindowEvents::RemoveIdleTimer()
{
    if (!m_pIdleTimer)
        return;
    Core::TCommand<CWindowEvents>* timer = m_pIdleTimer;
    // Cleared before the removal, so a nested call finds null and cannot remove the same command
    // twice.
    m_pIdleTimer = nullptr;
    m_Window.GetTimerProvider().RemoveTimer(timer, true);
}

void CPluginEditorWindow::CWindowEvents::OnIdle()
{
    if (Plugin::IPluginEditor* editor = m_Window.GetEditor())
        editor->Idle();
}

// The base's target is named explicitly, since the override returns m_WindowEvents, which would
// then forward to itself.
CPluginEditorWindow::CPluginEditorWindow()
    : m_pEditor(nullptr), m_SizeListener(this, &CPluginEditorWindow::Fit),
      m_WindowEvents(CFrameWindow::GetWidgetEventsTarget(), *this)
{
}

CPluginEditorWindow::~CPluginEditorWindow()
{
    if (m_pEditor)
    {
        m_pEditor->GetSizeEvent().RemoveListener(&m_SizeListener);
        m_pEditor->Close();
        m_pEditor = nullptr;
    }
    m_WindowEvents.RemoveIdleTimer();
}

bool CPluginEditorWindow::SetEditor(Plugin::IPluginEditor* editor, const DSP::IConstFilterProductInfo* productInfo,
                                    NSView* parent)
{
    // Passing the current editor again also closes and reopens it. Close can run several times
    // here (directly, in Destroy and in OnDestroy), so an editor must accept repeated calls.
    if (m_pEditor)
    {
        m_pEditor->GetSizeEvent().RemoveListener(&m_SizeListener);
        m_pEditor->Close();
        Destroy();
        m_pEditor = nullptr;
    }
    // Set before CreateNative, because OnCreate reads it.
    m_pEditor = editor;
    if (!m_pEditor)
        return false;
    m_pEditor->GetSizeEvent().AddListener(m_SizeListener);
    SetTitle(kLoadingTitle);
    NSWindow* owner = parent ? GUI::NativeViewGetWindow(parent) : nullptr;
    const bool created = CreateNative(owner);
    const char* name = productInfo ? productInfo->GetName() : nullptr;
    // Without product information the name is "Plug-In"; with information but a null name it is
    // empty, leaving only the prefix.
    m_PluginName = productInfo ? (name ? name : "") : kDefaultPluginName;
    UpdateTitle();
    return created;
}

void CPluginEditorWindow::SetTitlePrefix(const char* prefix)
{
    const char* text = prefix ? prefix : "";
    if (m_TitlePrefix == text)
        return;
    m_TitlePrefix = text;
    UpdateTitle();
}

void CPluginEditorWindow::Destroy()
{
    if (m_pEditor)
        m_pEditor->Close();
    CFrameWindow::Destroy();
}

void CPluginEditorWindow::Fit()
{
    NSView* content = GetContentView();
    // A size event that arrives before the native window exists is ignored; OnCreate applies the
    // size after opening.
    if (content && m_pEditor)
        GUI::NativeViewSetSize(content, m_pEditor->GetSize());
}

NSView* CPluginEditorWindow::GetContentView() const
{
    return m_pWindow ? static_cast<NSView*>(GUI::Private::GetWindowContentView(m_pWindow)) : nullptr;
}

void CPluginEditorWindow::UpdateTitle()
{
    std::string title = m_TitlePrefix.GetString() ? m_TitlePrefix.GetString() : "";
    title += m_PluginName.GetString() ? m_PluginName.GetString() : "";
    SetTitle(title.c_str());
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
