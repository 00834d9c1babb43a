/*
 * Opens the plug-in's editor in a Cocoa window, embeds that window in the host's X11 parent and
 * carries control values both ways. Create constructs the object and then runs Open, which must
 * succeed before any other method is used. Host values enter through OnPortEvent and editor
 * changes leave through OnControlChanged. The two share m_Ports, the record of recent writes and
 * running gestures, and m_ApplyingPort, so that a value is not sent back to the side it came from.
 */
#include "ZolvaExt/LV2Plugin/UI/CLV2UI.h"

#include "ZolvaExt/LV2Plugin/CLV2Plugin.h"
#include "ZolvaExt/LV2Plugin/UI/CLV2UIWindow.h"

#include "Zolva/Audio/Plugin/IPluginGUI.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"

#include <CocoaStandInX11/X11Embedding.h>

#include <algorithm>

namespace ZolvaExt {
namespace LV2Plugin {

using Zolva::Core::C2DSize;
using Zolva::GUI::Private::CAutoreleasePoolScope;

namespace {

// Port numbers are indices below m_Ports.size(), so this value stands for "no host value is being
// applied" in m_ApplyingPort.
const uint32_t kNoPort = UINT32_MAX;

} // namespace

CLV2UI::CLV2UI(CLV2Plugin& plugin, const SHost& host, const CLV2Log& log)
    : m_Plugin(plugin), m_Host(host), m_Log(log), m_pEditor(plugin.GetInternals().GetEditor()), m_pEmbedding(nullptr),
      m_SizeListener(this, &CLV2UI::OnEditorSizeChanged), m_Ports(plugin.GetPortLayout().GetPortCount()), m_ApplyingPort(kNoPort),
      m_Shown(true), m_ResizeRefusedReported(false), m_GoneReported(false)
{
}

std::unique_ptr<CLV2UI> CLV2UI::Create(CLV2Plugin& plugin, const SHost& host, const CLV2Log& log)
{
    if (!plugin.GetInternals().GetEditor())
    {
        log.Error("the plug-in instance has no editor to show");
        return nullptr;
    }
    std::unique_ptr<CLV2UI> ui(new CLV2UI(plugin, host, log));
    // When Open fails, the destructor still runs, with m_pEmbedding null; it then leaves the
    // editor alone, because Open has already closed it if it was opened.
    if (!ui->Open())
        return nullptr;
    return ui;
}

bool CLV2UI::Open()
{
    CAutoreleasePoolScope pool;
    m_pWindow.reset(new CLV2UIWindow);
    // A placeholder size: the real one is known only once the editor has opened inside the content
    // widget.
    m_pWindow->SetSize(C2DSize(1, 1));
    m_pWindow->SetVisible(false);
    if (!m_pWindow->CreateNative(nullptr))
    {
        m_Log.Error("the editor's window could not be created");
        return false;
    }
    Zolva::GUI::IWidget* content = m_pWindow->GetContentWidget();
    if (!content || !m_pEditor->Open(content->GetNativeHandle()))
    {
        m_Log.Error("the editor did not open");
        m_pWindow->Destroy();
        return false;
    }
    // Window and content take the editor's size while still hidden, and before the embedding is
    // made from the window.
    m_Size = m_pEditor->GetSize();
    m_pWindow->SetSize(m_Size);
    content->SetSize(m_Size);
    m_pEditor->SetVisible(true);
    m_pWindow->SetVisible(true);
    char error[256] = {};
    m_pEmbedding = CocoaStandInX11Embed(reinterpret_cast<id>(m_pWindow->GetNativeHandle()), nullptr, m_Host.m_Parent, error,
                                        sizeof(error));
    if (!m_pEmbedding)
    {
        m_Log.Error("the editor cannot be shown in the host's window: %s", error);
        m_pEditor->Close();
        m_pWindow->Destroy();
        return false;
    }
    // Listeners are attached only after the last step that can fail, so the failure paths above
    // have nothing to detach.
    m_pEditor->GetSizeChangedEvent().AddListener(m_SizeListener);
    m_Plugin.SetControlListener(this);
    TellHostSize();
    return true;
}

CLV2UI::~CLV2UI()
{
    CAutoreleasePoolScope pool;
    // Detached before the editor closes, so that closing it cannot call back into an object being
    // destroyed.
    m_Plugin.SetControlListener(nullptr);
    if (m_pEmbedding)
    {
        m_pEditor->GetSizeChangedEvent().RemoveListener(&m_SizeListener);
        m_pEditor->Close();
    }
    // The X11 windows go before the Cocoa window they show.
    CocoaStandInX11Close(m_pEmbedding);
    m_pEmbedding = nullptr;
    if (m_pWindow)
        m_pWindow->Destroy();
}

unsigned long CLV2UI::GetWidget() const
{
    return CocoaStandInX11WindowOf(m_pEmbedding);
}

void CLV2UI::TellHostSize()
{
    if (!m_Host.m_pResize || !m_Host.m_pResize->ui_resize)
        return;
    // A non-zero result means refusal. The editor keeps its size then, and the warning appears
    // once however often the size changes.
    const int refused = m_Host.m_pResize->ui_resize(m_Host.m_pResize->handle, m_Size.GetWidth(), m_Size.GetHeight());
    if (refused && !m_ResizeRefusedReported)
    {
        m_ResizeRefusedReported = true;
        m_Log.Warning("the host refused the editor's size (%d x %d): parts of the editor may not show",
                      m_Size.GetWidth(), m_Size.GetHeight());
    }
}

void CLV2UI::OnEditorSizeChanged()
{
    const C2DSize size = m_pEditor->GetSize();
    if (size == m_Size || !m_pWindow)
        return;
    m_Size = size;
    m_pWindow->SetSize(size);
    if (Zolva::GUI::IWidget* content = m_pWindow->GetContentWidget())
        content->SetSize(size);
    TellHostSize();
}

int CLV2UI::Idle()
{
    // Every state other than running counts as gone: each later call returns 1 too, but only the
    // first one logs.
    if (CocoaStandInX11Idle(m_pEmbedding) == kCocoaStandInX11Running)
        return 0;
    if (!m_GoneReported)
    {
        m_GoneReported = true;
        m_Log.Warning("the host's window went away before the editor was closed: the editor stops drawing");
    }
    return 1;
}

void CLV2UI::Show(bool shown)
{
    // m_Shown starts true because Open leaves the editor visible, so a first Show(true) changes
    // nothing.
    if (shown == m_Shown)
        return;
    m_Shown = shown;
    // A hidden editor stops its meters and spectrum; the X11 window draws nothing while unmapped.
    m_pEditor->SetVisible(shown);
    CocoaStandInX11SetShown(m_pEmbedding, shown ? YES : NO);
}

bool CLV2UI::IsOwnEcho(uint32_t port, float value)
{
    SPortState& state = m_Ports[port];
    // During a gesture every incoming value for the port is dropped, whether or not this UI wrote
    // it, so the host cannot pull the knob from under the user.
    if (state.m_Touched)
        return true;
    // Searches from the newest write to the oldest, comparing floats exactly. After writes 0.1,
    // 0.2 and 0.3 in slots 0 to 2, m_Next is 3 and back 0 reads slot (3 + 8 - 1 - 0) % 8 = 2. If
    // 0.2 returns, it matches at back 1 and the count becomes 1, leaving just 0.3 expected.
    for (size_t back = 0; back < state.m_WrittenCount; ++back)
        if (state.m_Written[(state.m_Next + kRememberedWrites - 1 - back) % kRememberedWrites] == value)
        {
            // This value and every one written before it have come back: only later ones are still on their way.
            state.m_WrittenCount = back;
            return true;
        }
    return false;
}

void CLV2UI::OnPortEvent(uint32_t port, float value)
{
    if (port >= m_Ports.size() || IsOwnEcho(port, value))
        return;
    // The host's value goes to the parameter as the plug-in's next block would take it from the port (it then
    // finds the parameter there already), so the knob moves while no audio runs too.
    CLV2ParamsAdapter& adapters = m_Plugin.GetInputAdapters();
    // While this is set, OnControlChanged ignores the same port, so applying the host's value does
    // not write it back; changes on other ports still go out.
    m_ApplyingPort = port;
    // Adapter 0 runs opposite to the enabled port: port value 1 gives it 0, and port value 0 gives
    // it the maximum. The loop for ordinary ports therefore starts at 1.
    if (port == m_Plugin.GetEnabledPort() && adapters.GetCount() > 0)
        adapters.GetAdapter(0).SetFromHost(value > 0.5f ? 0 : Zolva::Audio::Plugin::CHostParamAdapter::kMaximumHostValue);
    else
        for (int i = 1; i < adapters.GetCount(); ++i)
            if (adapters.GetAdapter(i).GetPortIndex() == port)
                adapters.GetAdapter(i).SetFromHost(adapters.GetAdapter(i).PortToHostValue(value));
    m_ApplyingPort = kNoPort;
}

void CLV2UI::OnControlChanged(uint32_t port, float value)
{
    if (port >= m_Ports.size() || port == m_ApplyingPort || !m_Host.m_Write)
        return;
    SPortState& state = m_Ports[port];
    // Recorded before the host is called, so that a port event sent from inside m_Write is already
    // recognised as an echo. The ninth unreturned write replaces the oldest.
    state.m_Written[state.m_Next] = value;
    state.m_Next = (state.m_Next + 1) % kRememberedWrites;
    state.m_WrittenCount = std::min(state.m_WrittenCount + 1, kRememberedWrites);
    m_Host.m_Write(m_Host.m_Controller, port, sizeof(float), 0, &value);
}

void CLV2UI::OnControlTouched(uint32_t port, bool touched)
{
    if (port >= m_Ports.size())
        return;
    // Set even when the host offers no touch feature, because IsOwnEcho depends on it.
    m_Ports[port].m_Touched = touched;
    if (m_Host.m_pTouch && m_Host.m_pTouch->touch)
        m_Host.m_pTouch->touch(m_Host.m_pTouch->handle, port, touched);
}

} // namespace LV2Plugin
} // namespace ZolvaExt
