#pragma once

#include <atomic>

#include "VST2/AEffect.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/VSTHost/Editor/CVSTEditorAdapter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTPreset.h"
#include "Zolva/Audio/PluginHost/VSTHost/Processor/CVSTAudioProcessor.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// A loaded VST 2 plug-in instance as the framework's hosted plug-in: opens the instance (effOpen) and closes it
// (effClose), describes it (name, maker, category), owns its audio processor and its editor adapter (when the
// instance has an editor), offers its programs as presets, and saves and restores its state. The instance's
// resvd1 holds the adapter from the start of construction to the start of destruction, so that the host callback
// finds it; the adapter counts as attached once its constructor has finished (IsReady). Made by LoadVSTPlugin.
// The owner's thread (user interface or model); Serialize and DeSerialize call the plug-in's chunk and program
// opcodes directly, without the processor's locks.
class CVSTPluginAdapter : public Plugin::IAudioPlugin
{
public:
    typedef CoreUtilities::TDynamicCollection<CVSTPreset, Plugin::IPreset> Presets;

    // A plug-in announcing a program count outside 0 to this lists no programs.
    static const int kMaxPrograms = 100000;

    // Over the instance (its record stays the plug-in's; it is closed at destruction) and the bundle it came from
    // (released at destruction); the fallback name names a plug-in that gives no name (the file name without its
    // extension).
    CVSTPluginAdapter(AEffect* effect, System::BundleHandle bundle, const char* fallbackName);
    // Detaches from the instance, destroys the editor adapter, closes the instance, releases the bundle.
    ~CVSTPluginAdapter() override;
    CVSTPluginAdapter(const CVSTPluginAdapter&) = delete;
    CVSTPluginAdapter& operator=(const CVSTPluginAdapter&) = delete;

    // "version" 2, "bypassed", "uniqueID", then "chunk" (plug-ins with program chunks: the bank chunk) or one
    // parameter key per parameter, then "programNumber" and "programName". False when a write failed, or when a
    // chunk above the hosted-state limit was left out.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Restores a state: a state of another plug-in ("uniqueID" differs) answers false and changes nothing. Then
    // bypass, the chunk (a program chunk for a state of version 1, else a bank chunk; handed over with its stored
    // size; above the hosted-state limit refused), the program (version 2 or more) and the parameter values
    // (plug-ins without program chunks, through their adapters, which notify). True when every key was found,
    // else whether the stream is incremental; false when a chunk was refused.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const DSP::IConstFilterProductInfo& GetProductInfo() const override;
    Plugin::IAudioProcessor& GetAudioProcessor() override;
    Plugin::IPluginEditor* GetEditor() override;
    Containers::IVector<Plugin::IPreset>& GetPresets() override;

    // The instance's uniqueID.
    int GetUniqueID() const;
    // Whether construction is over: the host callback answers with defaults before.
    bool IsReady() const { return m_Ready.load(std::memory_order_acquire); }
    CVSTAudioProcessor& GetVSTProcessor() { return m_Processor; }
    CVSTEditorAdapter* GetVSTEditor() { return m_pEditor; }
    AEffect* GetEffect() const { return m_pEffect; }
    // The version of the last state restored (2 before any).
    int GetStateVersion() const { return m_StateVersion; }

private:
    // Attaches the adapter to the instance and opens it (the first construction steps, before any member asks
    // the instance anything).
    static AEffect* OpenVSTInstance(AEffect* effect, CVSTPluginAdapter* adapter);
    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr) const;
    bool HasProgramChunks() const;
    void Describe(const char* fallbackName);
    void BuildPresets();

    std::atomic<bool> m_Ready;
    AEffect* m_pEffect;
    DSP::CFilterProductInfo m_ProductInfo;
    System::BundleHandle m_Bundle;
    CVSTAudioProcessor m_Processor;
    CVSTEditorAdapter* m_pEditor;
    int m_StateVersion;
    Presets m_Presets;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
