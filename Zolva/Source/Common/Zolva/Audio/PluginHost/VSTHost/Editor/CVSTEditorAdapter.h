#pragma once

#include <atomic>
#include <cstdint>

#include "VST2/AEffect.h"
#include "Zolva/Audio/Plugin/IPluginEditor.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Mac/CShowHideNotifier.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// The editor of a hosted VST 2 plug-in as the framework's plug-in editor: opens the plug-in's editor in the parent
// view (a plug-in that takes a Cocoa view) or in a Carbon window made a child of the parent view's window and kept
// over the view, follows the editor's size (by reading its rectangle at every idle call until the plug-in asks
// for sizes itself) and announces changes, and shows or hides the Carbon window with its owner. The instance is
// not owned; the plug-in adapter destroys the editor adapter before it closes the instance. The user-interface
// thread, also for the host callback's StopSizePolling and SetSize.
class CVSTEditorAdapter : public virtual Plugin::IPluginEditor
{
public:
    explicit CVSTEditorAdapter(AEffect* effect);
    // Stops following the visibility, then closes the editor.
    ~CVSTEditorAdapter() override;
    CVSTEditorAdapter(const CVSTEditorAdapter&) = delete;
    CVSTEditorAdapter& operator=(const CVSTEditorAdapter&) = delete;

    // 0 x 0 while closed.
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeEvent() override;
    Core::IEventProvider& GetSizeChangedEvent();
    // Closes an open editor first, then opens it in the view (an NSView); true.
    bool Open(void* parentView) override;
    void Close() override;
    // effIdle, effEditIdle, and while polling the editor rectangle.
    void Idle() override;

    // The plug-in sizes its editor itself from now on (audioMasterSizeWindow, or it asked whether it may). Any
    // thread.
    void StopSizePolling();
    bool IsPollingSize() const { return m_PollSize.load(); }
    // The plug-in's size request, or a rectangle read: stored and announced when it differs, and the Carbon window
    // fitted to the view.
    void SetSize(int width, int height);
    // A size request that arrives on another thread (the audio thread, inside a block): only kept, without lock
    // or allocation, and made the size by the next Idle (the last request wins).
    void RequestSize(int width, int height);

    // The Carbon child window while the editor runs in one, else none.
    NSWindow* GetCarbonWindow() const { return m_pCarbonWindow; }

private:
    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr) const;
    void ReadRect();
    // Shows or hides the Carbon window as its owning window is.
    void FollowVisibility();

    AEffect* m_pEffect;
    std::atomic<bool> m_PollSize;
    // A request of RequestSize: width in the low, height in the high 32 bits; kNoSizeRequest when none.
    std::atomic<uint64_t> m_RequestedSize;
    Core::CEventProvider m_SizeChangedEvent;
    Core::C2DSize m_Size;
    NSView* m_pParentView;
    GUI::CShowHideNotifier m_Notifier;
    NSWindow* m_pCarbonWindow;
    Core::TCommand<CVSTEditorAdapter> m_VisibilityCommand;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
