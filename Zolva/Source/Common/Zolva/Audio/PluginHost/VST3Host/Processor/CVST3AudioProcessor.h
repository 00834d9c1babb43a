#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/INonFiniteOutputFlag.h"
#include <atomic>
#include <vector>

#include "VST3/EventList.h"
#include "VST3/IAudioProcessor.h"
#include "VST3/IComponent.h"
#include "VST3/IEditController.h"
#include "VST3/ParameterChanges.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"
#include "Zolva/Audio/DSP/Streams/CDynamicAudioStream.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Audio/PluginHost/VST3Host/Configuration/VST3IOConfigurationDiscovery.h"
#include "Zolva/Audio/PluginHost/VST3Host/Parameters/CVST3HostParamsAdapter.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The framework's audio processor over a hosted VST 3 plug-in: finds the channel configurations it accepts (once,
// at construction), sets it up for a sample rate, block size and channel request (Init), and runs it block by
// block with the host's streams, MIDI, parameter changes and transport. Bypass goes through the plug-in's own
// bypass parameter when it has one, else through a delay line set to the plug-in's latency.
//
// Threads: Process runs on the host's audio thread and neither allocates (once Init has sized everything, for
// blocks up to the set-up size), blocks nor logs; Init, Start, Stop, SetBypass and Detach come from the owner,
// which never runs them while Process runs. Parameter values reach the audio thread through the parameters' value
// slots only. Non-finite samples the plug-in writes become 0 and raise a flag that the owner reads off the audio
// thread (TakeNonFiniteOutput).
class CVST3AudioProcessor : public Plugin::IAudioProcessor, public PluginHost::INonFiniteOutputFlag
{
public:
    // Blocks longer than this are cut into slices when Init was given no maximum block size.
    static constexpr int kSliceSize = 1024;
    // Room of each event list.
    static constexpr int kEventListSize = 2048;

    // Takes one reference on each of processor, component and controller (any may be null; without processor
    // and component the processor does nothing).
    CVST3AudioProcessor(::VST3::IAudioProcessor* processor, ::VST3::IComponent* component,
                        ::VST3::IEditController* controller);
    ~CVST3AudioProcessor() override;
    CVST3AudioProcessor(const CVST3AudioProcessor&) = delete;
    CVST3AudioProcessor& operator=(const CVST3AudioProcessor&) = delete;

    const DSP::IProcessInfo& GetProcessInfo() const override;
    // The configuration Init chose by index, or the process info's own one.
    const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override;
    int GetTailLength() const override;
    // The plug-in's latency held to DSP::GetMaxBypassLatency at the sample rate (Init says so in the plug-in
    // hosting's log when it holds it, and sizes the bypass rings for it).
    int GetLatency() const override;
    void Init(double sampleRate, const DSP::CFilterInitParams& config) override;
    void Start() override;
    // Nothing before the first Init and after Detach (the plug-in is not active then).
    void Process(const DSP::CProcessBlock& block) override;
    void Reset() override;
    void Stop() override;
    void SetBypass(bool bypass) override;
    bool IsBypassed() const override;
    const Parameters& GetParameters() const override;
    Parameters& GetParameters() override;
    // The exposed parameter's silent set (value slot and controller, no notification).
    void SetParameter(int index, double value) override;

    // Ends the use of the plug-in (its adapter terminates it next): stops processing and deactivates it when it
    // was active, detaches the parameters and releases processor, component and controller. Afterwards Init and
    // Process do nothing.
    void Detach();

    CVST3HostParamsAdapter& GetParams() { return m_Params; }
    // True when the plug-in's answers were refused (a bus or parameter count it cannot have): the plug-in adapter
    // refuses such a plug-in.
    bool IsRefused() const { return m_Refused; }
    // Whether the plug-in wrote a non-finite sample since the last call; clears the flag. Any thread.
    bool TakeNonFiniteOutput() override { return m_NonFiniteOutput.exchange(false); }
    // The controller index of the bypass parameter, -1 when the plug-in has none.
    int GetBypassParameterIndex() const { return m_BypassParameterIndex; }
    int GetInputChannelCount() const { return m_InputChannelCount; }
    int GetOutputChannelCount() const { return m_OutputChannelCount; }

private:
    // Queues every value slot that differs from the value last sent; true when a point was added.
    bool CollectParameterChanges();
    // One process call of 0 samples that delivers the pending changes while bypassed through the delay line.
    void FlushParameterChanges(const DSP::CProcessBlock& block);
    // Points the channel pointers at the block's streams or the scratch streams; which outputs used scratch.
    void MapChannels(const DSP::CProcessBlock& block, int samples);
    // Replaces non-finite samples of the `samples` samples at each output channel pointer by 0.
    void CleanOutputs(int samples);
    void CopyOutputsBack(const DSP::CProcessBlock& block, int samples);
    void SendOutputEvents(const DSP::CProcessBlock& block, int processed);
    ::VST3::ProcessData MakeProcessData(bool withChanges);

    CVST3HostParamsAdapter m_Params;
    DSP::CProcessInfo m_ProcessInfo;
    const DSP::IIOConfiguration* m_pCurrentConfiguration;
    ::VST3::IAudioProcessor* m_pProcessor;
    ::VST3::IEditController* m_pController;
    ::VST3::IComponent* m_pComponent;
    ::VST3::EventList* m_pInputEvents;
    ::VST3::EventList* m_pOutputEvents;
    ::VST3::ParameterChanges* m_pInputChanges;
    ::VST3::ParameterChanges* m_pOutputChanges;
    std::vector<::VST3::AudioBusBuffers> m_InputBuses;
    std::vector<::VST3::AudioBusBuffers> m_OutputBuses;
    std::vector<::VST3::AudioBusBuffers> m_FlushInputBuses;
    std::vector<::VST3::AudioBusBuffers> m_FlushOutputBuses;
    std::vector<std::vector<float*>> m_InputPointers;
    std::vector<std::vector<float*>> m_OutputPointers;
    int m_InputBusCount;
    int m_OutputBusCount;
    int m_InputChannelCount;
    int m_OutputChannelCount;
    std::vector<VST3ArrangementRecord> m_Records;
    int m_BypassParameterIndex;
    double m_SampleRate;
    int m_MaxBlockSize;
    int m_SetupBlockSize;
    // The bypass delay line: without a bypass parameter it is fed with every block that is not bypassed, and a
    // bypassed block reads the input delayed by the latency from it.
    DSP::CMultiChannelDelay m_BypassDelay;
    // The longest delay the rings sized at Init hold, at least DSP::kBypassDelayFrames: a latency that changes
    // while the plug-in runs is served from the history kept, without a ring growing on the audio thread; a
    // latency beyond it is held to it until the next Init.
    int m_BypassDelayCapacity;
    std::vector<DSP::CDynamicAudioStream> m_Scratch;
    // Per output channel: the plug-in wrote into scratch (copied back after the block).
    std::vector<char> m_OutputUsesScratch;
    bool m_Processing;
    bool m_Active;
    mutable std::atomic<bool> m_Bypassed;
    std::vector<double> m_LastSent;
    ::VST3::ProcessContext m_Context;
    std::atomic<bool> m_NonFiniteOutput;
    bool m_Refused;
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
