/*
 * Drives a VST 2 plug-in's editor through its dispatcher and keeps the stored size, the listeners
 * and an optional Carbon window in step. Opening picks the Cocoa or Carbon route from the
 * plug-in's answer. From then on regular Idle calls give the plug-in time, apply sizes requested
 * from other threads and poll the rectangle. Size changes from all these paths meet in SetSize.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Editor/CVSTEditorAdapter.h"

#include "VST2/ERect.h"
#include "VST2/EffectOpcodes.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include <Carbon/MacWindows.h>

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// All bits set, which is also what a request of -1 by -1 would pack to; such a request counts as
// none.
const uint64_t kNoVSTSizeRequest = ~static_cast<uint64_t>(0);
const VstIntPtr kVSTCocoaViewAnswer = static_cast<VstIntPtr>(0xBEEF0000);
const char* const kVSTCocoaViewCapability = "hasCockosViewAsConfig";

} // namespace

CVSTEditorAdapter::CVSTEditorAdapter(AEffect* effect)
    : m_pEffect(effect),
      m_PollSize(true),
      m_RequestedSize(kNoVSTSizeRequest),
      m_Size(0, 0),
      m_pParentView(nullptr),
      m_pCarbonWindow(nullptr),
      m_VisibilityCommand(this, &CVSTEditorAdapter::FollowVisibility)
{
    m_Notifier.GetVisibilityChangedEvent().AddListener(m_VisibilityCommand);
}

// The listener goes first, so that Close, which resets the notifier's window, can't call back into
// an object being destroyed.
CVSTEditorAdapter::~CVSTEditorAdapter()
{
    m_Notifier.GetVisibilityChangedEvent().RemoveListener(&m_VisibilityCommand);
    Close();
}

VstIntPtr CVSTEditorAdapter::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr) const
{
    return m_pEffect && m_pEffect->dispatcher ? m_pEffect->dispatcher(m_pEffect, opcode, index, value, ptr, 0.0f)
                                              : 0;
}

Core::C2DSize CVSTEditorAdapter::GetSize() const { return m_Size; }

Core::IEventProvider& CVSTEditorAdapter::GetSizeEvent() { return m_SizeChangedEvent; }

Core::IEventProvider& CVSTEditorAdapter::GetSizeChangedEvent() { return m_SizeChangedEvent; }

// The size is stored before listeners are told, so they read the new one, and the Carbon window is
// fitted last, after they may have resized the parent view. The early return keeps repeated polls
// silent.
void CVSTEditorAdapter::SetSize(int width, int height)
{
    if (width == m_Size.GetWidth() && height == m_Size.GetHeight())
        return;
    m_Size = Core::C2DSize(width, height);
    m_SizeChangedEvent.Notify();
    if (m_pCarbonWindow)
        GUI::FitCarbonWindowToView(m_pCarbonWindow, m_pParentView);
}

// The plug-in points rect at its own rectangle; if it leaves the pointer null, the size stays.
// Left 10 and right 410 give a width of 400.
void CVSTEditorAdapter::ReadRect()
{
    ERect* rect = nullptr;
    Dispatch(effEditGetRect, 0, 0, &rect);
    if (rect)
        SetSize(rect->right - rect->left, rect->bottom - rect->top);
}

void CVSTEditorAdapter::StopSizePolling() { m_PollSize.store(false); }

// One atomic word keeps width and height from different requests from mixing. The unsigned casts
// stop a negative width from spreading into the height's bits.
void CVSTEditorAdapter::RequestSize(int width, int height)
{
    m_RequestedSize.store(static_cast<uint64_t>(static_cast<uint32_t>(width)) |
                          (static_cast<uint64_t>(static_cast<uint32_t>(height)) << 32));
}

bool CVSTEditorAdapter::Open(void* parentView)
{
    GUI::Private::CAutoreleasePoolScope pool;
    Close();
    // Read before opening, since the Carbon window is created with this size, and again afterwards
    // in case opening changed it.
    ReadRect();
    m_pParentView = static_cast<NSView*>(parentView);
    void* target = m_pParentView;
    if (Dispatch(effCanDo, 0, 0, const_cast<char*>(kVSTCocoaViewCapability)) != kVSTCocoaViewAnswer)
    {
        m_pCarbonWindow = GUI::CreateCarbonChildWindow(m_pParentView, m_Size);
        target = GUI::GetWindowRef(m_pCarbonWindow);
        GUI::FitCarbonWindowToView(m_pCarbonWindow, m_pParentView);
        const id window = GUI::Private::GetViewWindow(reinterpret_cast<id>(m_pParentView));
        m_Notifier.SetWindow(reinterpret_cast<NSWindow*>(window));
    }
    Dispatch(effEditOpen, 0, 0, target);
    ReadRect();
    if (m_pCarbonWindow)
    {
        // Fitted explicitly, because SetSize does nothing when the second reading equals the
        // first.
        GUI::FitCarbonWindowToView(m_pCarbonWindow, m_pParentView);
        FollowVisibility();
    }
    return true;
}

void CVSTEditorAdapter::Close()
{
    GUI::Private::CAutoreleasePoolScope pool;
    if (m_pParentView)
    {
        // Sent while the parent view and Carbon window still exist, as the plug-in's editor lives
        // in them.
        Dispatch(effEditClose, 0, 0, nullptr);
        m_pParentView = nullptr;
    }
    m_Notifier.SetWindow(nullptr);
    if (m_pCarbonWindow)
    {
        // Leaves the parent's child windows and closes; closing gives back the reference the bridge handed out.
        GUI::Private::CloseWindow(reinterpret_cast<id>(m_pCarbonWindow));
        m_pCarbonWindow = nullptr;
    }
    // Comes after the Carbon pointer is cleared, so listeners hear of 0 x 0 but no closed window
    // is fitted.
    SetSize(0, 0);
}

void CVSTEditorAdapter::Idle()
{
    Dispatch(effIdle, 0, 0, nullptr);
    Dispatch(effEditIdle, 0, 0, nullptr);
    // Takes and clears the request in one step; one arriving later waits for the next Idle.
    const uint64_t requested = m_RequestedSize.exchange(kNoVSTSizeRequest);
    if (requested != kNoVSTSizeRequest)
        SetSize(static_cast<int32_t>(requested & 0xFFFFFFFFu), static_cast<int32_t>(requested >> 32));
    if (m_PollSize.load())
        ReadRect();
}

// Runs on each visibility event and once at the end of Open, as the owner may already be hidden by
// then. It returns early when there is no Carbon window to act on.
void CVSTEditorAdapter::FollowVisibility()
{
    WindowRef carbon = GUI::GetWindowRef(m_pCarbonWindow);
    if (!carbon)
        return;
    if (GUI::Private::IsWindowVisible(GUI::Private::GetParentWindowOf(reinterpret_cast<id>(m_pCarbonWindow))))
        ::ShowWindow(carbon);
    else
        ::HideWindow(carbon);
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
