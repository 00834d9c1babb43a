#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/INonFiniteOutputFlag.h"
#include <AudioUnit/AudioUnitProperties.h>

#include <atomic>
#include <vector>

#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"
#include "Zolva/Audio/DSP/Streams/CDynamicAudioStream.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Audio/PluginHost/AUHost/Parameters/CAUHostParamsAdapter.h"
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUHostTransport.h"
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUMIDIOutput.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// The audio processor of a hosted Audio Unit. It owns the opened unit (closed by the destructor), derives the
// unit's configurations from its channel capabilities (or its current stream formats), prepares it for a sample
// rate and block size, and per block feeds the block's audio and MIDI to the unit, renders every output bus and
// hands the results back. It answers the unit's host callbacks from a transport snapshot taken at the start of each
// block (CAUHostTransport) and collects the MIDI the unit sends (CAUMIDIOutput).
//
// Threads: Process, the input render callback and the host callbacks run on the host's audio thread (the callbacks
// from inside AudioUnitRender); they never allocate (blocks up to the prepared size), never log, and take the MIDI
// lock only with try-locks. The MIDI output callback may run on any thread and holds the MIDI lock for its packet
// walk. Init, Start, Stop and destruction take no lock: the owner never runs them during Process. What the unit
// writes into the buffer lists it renders into is never trusted (see m_OutputLists).
class CAUAudioProcessor : public Plugin::IAudioProcessor, public PluginHost::INonFiniteOutputFlag
{
public:
    // Takes the opened unit (null gives an empty processor that never processes).
    explicit CAUAudioProcessor(AudioUnit instance);
    ~CAUAudioProcessor() override;
    CAUAudioProcessor(const CAUAudioProcessor&) = delete;
    CAUAudioProcessor& operator=(const CAUAudioProcessor&) = delete;

    const DSP::IProcessInfo& GetProcessInfo() const override;
    // The selected configuration, else the processing description's own (its maximum counts and busses).
    const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override;
    // The unit's tail in samples (-1 for a negative tail time; a failed read counts as 0).
    int GetTailLength() const override;
    // The unit's latency in samples (a failed read counts as 0), held to DSP::GetMaxBypassLatency at the sample rate
    // (Init says so in the plug-in hosting's log when it holds it, and sizes the bypass rings for it).
    int GetLatency() const override;
    // Stops, writes the rate, the largest slice (1024 when the block size is unknown) and the stream formats of the
    // selected configuration, starts again and prepares the buffers. A format the unit refuses or a failed
    // initialisation leaves the processor not ready.
    void Init(double sampleRate, const DSP::CFilterInitParams& config) override;
    void Start() override;
    // Renders one block (audio thread). Not ready: the outputs get silence. A render error gives silence in what
    // that render should have written; non-finite output samples become 0 and raise the non-finite flag.
    void Process(const DSP::CProcessBlock& block) override;
    // Does nothing.
    void Reset() override;
    void Stop() override;
    void SetBypass(bool bypass) override;
    bool IsBypassed() const override;
    const Parameters& GetParameters() const override;
    Parameters& GetParameters() override;
    void SetParameter(int index, double value) override;

    // True once a block rendered a non-finite sample (replaced by 0); taking it clears it. Any thread.
    bool TakeNonFiniteOutput() override { return m_NonFiniteOutput.exchange(false); }
    bool HasNonFiniteOutput() const { return m_NonFiniteOutput.load(); }
    bool IsReady() const { return m_Ready; }
    double GetSampleTime() const { return m_TimeStamp.mSampleTime; }
    AudioUnit GetInstance() const { return m_Instance; }

    // The callbacks handed to the unit, with the processor as user data.
    static OSStatus InputRenderCallback(void* userData, AudioUnitRenderActionFlags* ioActionFlags,
                                        const AudioTimeStamp* timeStamp, UInt32 bus, UInt32 frames,
                                        AudioBufferList* ioData);
    static OSStatus MIDIOutputCallback(void* userData, const AudioTimeStamp* timeStamp, UInt32 midiOutNum,
                                       const MIDIPacketList* packets);

private:
    // The unit's bus count on a scope; 1 when the read fails or answers nothing.
    int ReadBusCount(AudioUnitScope scope) const;
    // A time in seconds the unit answers on the global scope; 0 when it is not read.
    Float64 ReadGlobalSeconds(AudioUnitPropertyID property) const;
    // The latency the unit announces, in samples (0 for a failed read or a negative one).
    int GetAnnouncedLatency() const;
    void DeriveConfigurations();
    // Appends one configuration per bus combination with (inputChannels, outputChannels) channels per bus.
    void AddChannelPair(int inputChannels, int outputChannels);
    void AddConfiguration(int inputBusses, int inputChannels, int outputBusses, int outputChannels);
    void AppendConfiguration(const std::vector<DSP::CBusInfo>& inputs, const std::vector<DSP::CBusInfo>& outputs);
    void PrepareBuffers();
    void FreeBufferLists();
    // Silence into `frames` samples of every output stream of the block.
    static void ClearOutputs(const DSP::CProcessBlock& block);
    void SendMIDIInput(const DSP::CProcessBlock& block);
    // Points the unit's input list at the block's input streams (in place when the stride is 1, else through the
    // scratch streams; a missing input gets the only input or silence).
    void BindInputs(const DSP::CProcessBlock& block);
    // Points every output channel at the block's output stream (stride 1) or at its scratch stream.
    void BindOutputs(const DSP::CProcessBlock& block);
    // Copies the scratch streams back into the block's outputs whose stride is not 1.
    void CopyBackOutputs(const DSP::CProcessBlock& block);
    void RenderBusses(int frames);
    // Non-finite output samples of the block become 0 and raise the flag.
    void ReplaceNonFinite(int frames);

    AudioUnit m_Instance;
    CAUHostParamsAdapter m_Parameters;
    DSP::CProcessInfo m_ProcessInfo;
    const DSP::CIOConfiguration* m_pSelected;
    double m_SampleRate;
    int m_InputBusCount;
    int m_OutputBusCount;
    // The bypass delay line: without the unit's own bypass it is fed with every block that is not bypassed, and a
    // bypassed block reads the input delayed by the latency from it.
    DSP::CMultiChannelDelay m_Delay;
    // The longest delay the rings sized at Init hold, at least DSP::kBypassDelayFrames: a latency that changes
    // while the unit runs is served from the history kept, without a ring growing on the audio thread; a latency
    // beyond it is held to it until the next Init.
    int m_DelayCapacity;
    AudioBufferList* m_pInputList;
    // One list per output bus, handed to the unit's render. The unit may write into a list (its count, pointers and
    // sizes): every render starts again from the host's own count (m_OutputListCounts) and pointers, and nothing
    // the unit wrote there is read back.
    std::vector<AudioBufferList*> m_OutputLists;
    std::vector<UInt32> m_OutputListCounts;
    std::vector<DSP::CDynamicAudioStream> m_Scratch;
    // The first sample of every output channel of the current block (audio thread).
    std::vector<float*> m_OutputStarts;
    // The first input channel of every input bus of the current configuration, for the input render.
    std::vector<UInt32> m_InputBusFirstChannels;
    int m_MaxFrames;
    bool m_Started;
    bool m_Bypassed;
    bool m_Ready;
    bool m_BypassSupported;
    AudioTimeStamp m_TimeStamp;
    CAUHostTransport m_Transport;
    CAUMIDIOutput m_MIDIOutput;
    std::atomic<bool> m_NonFiniteOutput;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
