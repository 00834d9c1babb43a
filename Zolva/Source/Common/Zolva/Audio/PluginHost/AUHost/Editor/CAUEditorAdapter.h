#pragma once

#include <AudioUnit/AUCarbonView.h>
#include <AudioUnit/AUComponent.h>

#include "Zolva/Audio/Plugin/IPluginEditor.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Mac/CShowHideNotifier.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// Whether the unit has a view: a Cocoa view (kAudioUnitProperty_CocoaUI) or a Carbon view component
// (kAudioUnitProperty_GetUIComponentList) that reads successfully.
bool HasAUEditor(AudioUnit instance);

// A hosted Audio Unit's own view as the framework's plug-in editor, placed in the parent view the hosted plug-in's
// editor window gives: the unit's Cocoa view when one of its view classes makes one, else its Carbon view, made in a
// Carbon window that is a child of the parent's window, fitted to the parent view and shown and hidden with that
// window. The size is the view's, 0 x 0 while nothing is shown; Idle follows the view's size and announces a change
// once. The instance is not owned (the processor closes it after the plug-in adapter deleted this editor). The
// main thread.
class CAUEditorAdapter : public virtual Plugin::IPluginEditor
{
public:
    explicit CAUEditorAdapter(AudioUnit instance);
    ~CAUEditorAdapter() override;
    CAUEditorAdapter(const CAUEditorAdapter&) = delete;
    CAUEditorAdapter& operator=(const CAUEditorAdapter&) = delete;

    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeEvent() override { return m_SizeChangedEvent; }
    Core::IEventProvider& GetSizeChangedEvent() { return m_SizeChangedEvent; }
    // Closes what was shown, then shows the unit's view in the parent view (an NSView); true when a view was made.
    bool Open(void* parentView) override;
    void Close() override;
    void Idle() override;

    // The Carbon window that holds a Carbon view, or none (for tests and the window that hosts the editor).
    NSWindow* GetCarbonWindow() const { return m_pCarbonWindow; }
    bool IsShowingCocoaView() const { return m_CocoaView != nullptr; }

private:
    // Stores the size; a different size is announced and the Carbon window is fitted to the parent view again.
    void SetSize(const Core::C2DSize& size);
    bool OpenCocoaView();
    bool OpenCarbonView();
    // The notifier's visibility command: the Carbon window follows the parent window's owner.
    void OnVisibilityChanged();
    void ShowCarbonWindowWithOwner();

    AudioUnit m_Instance;
    Core::C2DSize m_Size;
    Core::CEventProvider m_SizeChangedEvent;
    NSView* m_pParent;
    id m_CocoaView;
    AudioUnitCarbonView m_CarbonViewComponent;
    ControlRef m_CarbonView;
    NSWindow* m_pCarbonWindow;
    GUI::CShowHideNotifier m_Notifier;
    Core::TCommand<CAUEditorAdapter> m_VisibilityCommand;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
