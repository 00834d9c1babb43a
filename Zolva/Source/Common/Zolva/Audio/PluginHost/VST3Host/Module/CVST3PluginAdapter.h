#pragma once

#include "VST3/IAudioProcessor.h"
#include "VST3/IComponent.h"
#include "VST3/IEditController.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/VST3Host/Editor/CVST3EditorAdapter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3HostApplication.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3Preset.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3ComponentHandler.h"
#include "Zolva/Audio/PluginHost/VST3Host/Processor/CVST3AudioProcessor.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// A loaded VST 3 plug-in as the framework's hosted plug-in: owns the plug-in's component and edit controller, their
// connection, the host application object given to both, the audio processor, the component handler, the editor
// (when the plug-in has a view usable in an "NSView"), the presets built from the root unit's program list, and
// the module it came from (left when the adapter goes). Made by LoadVST3Plugin. The caller's thread (the user
// interface or model thread); Serialize and DeSerialize call the plug-in's state operations directly.
class CVST3PluginAdapter : public Plugin::IAudioPlugin
{
public:
    typedef CoreUtilities::TDynamicCollection<CVST3Preset, Plugin::IPreset> Presets;

    // Takes one reference on component and controller (which may be null, or the component's own face when
    // `singleComponent`), and takes over the host application and the bundle. Connects component and controller,
    // hands the component's state to the controller, builds processor, handler, editor and presets.
    CVST3PluginAdapter(::VST3::IComponent* component, ::VST3::IAudioProcessor* processor,
                       ::VST3::IEditController* controller, bool singleComponent,
                       CVST3HostApplication* hostApplication, System::BundleHandle bundle,
                       const DSP::IConstFilterProductInfo& productInfo);
    // Disconnects, ends processing and activation, detaches processor, editor and handler, terminates controller
    // and component, and leaves the module.
    ~CVST3PluginAdapter() override;
    CVST3PluginAdapter(const CVST3PluginAdapter&) = delete;
    CVST3PluginAdapter& operator=(const CVST3PluginAdapter&) = delete;

    // "version", "bypassed", "chunk" (the component's state) and "controllerChunk" (the controller's, when it gives
    // one). False, without "chunk", when the component gives no state.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Restores bypass, the component's state (also handed to the controller) and the controller's state. True
    // when "version", "bypassed" and "chunk" were found, else whether the stream is incremental; false when a
    // chunk above the state-chunk limit was refused (that state is then not touched).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const DSP::IConstFilterProductInfo& GetProductInfo() const override;
    Plugin::IAudioProcessor& GetAudioProcessor() override;
    Plugin::IPluginEditor* GetEditor() override;
    Containers::IVector<Plugin::IPreset>& GetPresets() override;

    CVST3AudioProcessor& GetVST3Processor() { return *m_pProcessor; }

private:
    void BuildPresets();
    // Connects (or disconnects) the connection points of component and controller.
    void Connect(bool connect);

    DSP::CFilterProductInfo m_ProductInfo;
    System::BundleHandle m_Bundle;
    ::VST3::IComponent* m_pComponent;
    ::VST3::IEditController* m_pController;
    bool m_SingleComponent;
    CVST3AudioProcessor* m_pProcessor;
    CVST3EditorAdapter* m_pEditor;
    CVST3HostApplication* m_pHostApplication;
    CVST3ComponentHandler* m_pHandler;
    Presets m_Presets;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
