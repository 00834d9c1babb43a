#pragma once

#include <atomic>

#include "VST3/IPlugFrame.h"
#include "VST3/IPlugView.h"
#include "Zolva/Audio/Plugin/IPluginEditor.h"
#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3FUnknown.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// A hosted plug-in's own editor view as the framework's plug-in editor, and the frame the view asks for another
// size: the adapter records and announces the size, and the editor window listening to the size event follows.
// Reference counted; created with one reference (the plug-in adapter's). The main thread.
class CVST3EditorAdapter : public virtual Plugin::IPluginEditor, public ::VST3::IPlugFrame, public VST3FUnknown
{
public:
    // Takes one reference on the view and sets itself as the view's frame.
    explicit CVST3EditorAdapter(::VST3::IPlugView* view);

    ::VST3::tresult queryInterface(const ::VST3::TUID iid, void** object) override;
    ::VST3::uint32 addRef() override;
    ::VST3::uint32 release() override;
    // The view asks for another size: recorded and announced, then confirmed to the view with onSize.
    ::VST3::tresult resizeView(::VST3::IPlugView* view, ::VST3::ViewRect* newSize) override;

    bool Open(void* parentView) override;
    void Close() override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeEvent() override;
    Core::IEventProvider& GetSizeChangedEvent();
    void Idle() override;

    // Closes the editor and drops the view (the plug-in adapter goes away).
    void Detach();

protected:
    ~CVST3EditorAdapter() override;

private:
    // Stores the size and notifies when it differs from the stored one.
    void ChangeSize(const Core::C2DSize& size);
    void ReadViewSize();

    ::VST3::IPlugView* m_pView;
    Core::CEventProvider m_SizeChangedEvent;
    Core::C2DSize m_Size;
    void* m_pAttached;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
