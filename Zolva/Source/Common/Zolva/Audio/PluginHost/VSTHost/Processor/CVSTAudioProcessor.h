#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/INonFiniteOutputFlag.h"
#include <pthread.h>

#include <atomic>
#include <memory>
#include <vector>

#include "VST2/AEffect.h"
#include "VST2/VstEvents.h"
#include "VST2/VstTimeInfo.h"
#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"
#include "Zolva/Audio/DSP/Streams/CDynamicAudioStream.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"
#include "Zolva/Audio/PluginHost/VSTHost/Parameters/CVSTHostParamsAdapter.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/CCriticalSection.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// The audio processor of a hosted VST 2 plug-in instance: describes its pins, prepares it for a sample rate, block
// size and channel layout, and per block hands it audio and MIDI through processReplacing, keeps its time
// information current from the host's transport and collects the MIDI it sends. A plug-in that cannot bypass
// itself is bypassed through a delay line set to its latency, fed while not bypassed so that switching keeps the
// timing. The instance is not owned (the plug-in adapter opens and closes it); the processor never calls the
// accumulating or the double-precision process entry.
//
// A plug-in announcing fewer than 0 or more than kMaxPins inputs or outputs, or a parameter count its
// parameters refuse, is refused at construction (IsRefused, with a message in the log given): the processor
// then never calls the plug-in and its blocks output silence.
//
// The latency reported and compensated is the plug-in's initialDelay held to DSP::GetMaxBypassLatency at the
// sample rate (Init says so in the plug-in hosting's log when it holds it); the bypass rings are sized for it in
// Init, never on the audio thread.
//
// Threads: Process and SetParameter run on the host's audio thread and never allocate once Init has sized the
// buffers (a block longer than the maximum block size grows the scratch streams), never block and never log. Pins
// the plug-in adds while it runs are served without allocating until the next Init: added inputs read their
// streams in place or silence, added outputs write into a spare stream that is discarded (a block longer than the
// scratch streams is then silence). Init, Start, Stop and destruction come from the owner, never during a block. The host
// callback's requests (RequestTimeInfo, GetSampleRate, GetBlockSize, TakePluginEvents) come on any thread.
// MIDI the plug-in sends from inside processReplacing goes straight to the block's MIDI target; MIDI sent from
// any other thread goes to a buffer of kMaxEvents events under the MIDI lock and reaches the next block's
// target first. The audio thread only try-locks the MIDI lock: when it is busy, the buffer waits for the next
// block. Parameter reports the plug-in makes from inside processReplacing are made without waiting for their
// events' locks (the host callback asks IsOnProcessingThread); those left pending are retried at the end of every
// block.
class CVSTAudioProcessor : public Plugin::IAudioProcessor, public PluginHost::INonFiniteOutputFlag
{
public:
    static const int kMaxPins = 64;
    // Events per block in each direction.
    static const int kMaxEvents = 2048;
    // Frames per processReplacing call when the maximum block size is not known, and the block size reported
    // then.
    static const int kUnknownBlockFrames = 1024;

    // Over the instance (not owned) and the host callback its parameters notify through. The log, when given,
    // receives the refusal of a plug-in that lies about itself.
    CVSTAudioProcessor(AEffect* effect, audioMasterCallback host, Core::IMessageLog* log = nullptr);
    ~CVSTAudioProcessor() override;
    CVSTAudioProcessor(const CVSTAudioProcessor&) = delete;
    CVSTAudioProcessor& operator=(const CVSTAudioProcessor&) = delete;

    // IAudioProcessor.
    const DSP::IProcessInfo& GetProcessInfo() const override;
    const DSP::IIOConfiguration& GetCurrentIOConfiguration() const override;
    // effGetTailSize: 0 gives -1 (unknown), 1 gives 0 (none), a negative answer -1, any other the samples.
    int GetTailLength() const override;
    // The instance's initialDelay, 0 when negative, at most DSP::GetMaxBypassLatency at the sample rate.
    int GetLatency() const override;
    // Suspends, sets sample rate and block size, announces the speaker arrangement for the requested channel
    // counts (the plug-in's own pin count for a count of -1), takes the accepted layout as current configuration
    // (the plug-in's own when it refuses), resumes and sizes the buffers.
    void Init(double sampleRate, const DSP::CFilterInitParams& config) override;
    // effMainsChanged 1, once.
    void Start() override;
    void Process(const DSP::CProcessBlock& block) override;
    // Nothing.
    void Reset() override;
    // effMainsChanged 0, once.
    void Stop() override;
    // effSetBypass when the plug-in bypasses itself; the flag in every case.
    void SetBypass(bool bypass) override;
    bool IsBypassed() const override;
    const Parameters& GetParameters() const override;
    Parameters& GetParameters() override;
    // setParameter without notification; an index outside the parameters is ignored.
    void SetParameter(int index, double value) override;

    // For the host callback.
    // Sets the time-information-wanted flag and answers the record (the same address for the processor's life).
    VstTimeInfo* RequestTimeInfo();
    double GetSampleRate() const { return m_SampleRate; }
    // The maximum block size, kUnknownBlockFrames when it is not known.
    int GetBlockSize() const { return m_MaxBlockSize > 0 ? m_MaxBlockSize : kUnknownBlockFrames; }
    // The plug-in's MIDI (audioMasterProcessEvents): each MIDI event of the list to the block's target (from
    // inside processReplacing) or the buffer (any other time or thread); other event types are skipped. 1 when
    // every MIDI event was taken (also when there were none), 0 for a null or empty list or when some were
    // dropped.
    VstIntPtr TakePluginEvents(const VstEvents* events);
    CVSTHostParamsAdapter& GetParamsAdapter() { return m_Params; }
    // Whether the caller is the audio thread inside a block (where the host callback must not wait); any thread.
    bool IsOnProcessingThread() const;

    AEffect* GetEffect() const { return m_pEffect; }
    bool IsRefused() const { return m_Refused; }
    bool IsTimeInfoWanted() const { return m_TimeInfoWanted.load(std::memory_order_relaxed); }
    bool CanBypassItself() const { return m_SelfBypass; }
    // Whether a block since the last call had non-finite output samples (written as 0), and clears the flag.
    // Any thread; for reporting off the audio thread.
    bool TakeNonFiniteOutput() override { return m_NonFiniteOutput.exchange(false); }

private:
    VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) const;
    void NamePins();
    void PrepareBuffers();
    void SendMIDIInput(const DSP::CProcessBlock& block);
    void PrepareInputs(const DSP::CProcessBlock& block, int pins, int frames);
    void PrepareOutputs(const DSP::CProcessBlock& block, int pins, int frames);
    void Render(int inputs, int outputs, int frames);
    void CopyBack(const DSP::CProcessBlock& block, int frames);
    // Marks the block over and makes the parameter notifications left pending during it.
    void EndBlock();

    CVSTHostParamsAdapter m_Params;
    AEffect* m_pEffect;
    bool m_Refused;
    DSP::CProcessInfo m_ProcessInfo;
    DSP::CIOConfiguration m_CurrentConfiguration;
    double m_SampleRate;
    int m_MaxBlockSize;
    // Samples each scratch stream holds ahead (the maximum block size, kUnknownBlockFrames when not known).
    int m_ScratchFrames;
    // One pointer per pin the processor accepts (kMaxPins), sized at construction.
    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
    // The pins the scratch streams were prepared for (at construction and Init).
    int m_AllocatedInputs;
    int m_AllocatedOutputs;
    std::vector<DSP::CDynamicAudioStream> m_Scratch;
    // The buffers of pins the plug-in added after Init (m_ScratchFrames samples each): silence for added inputs
    // that cannot be read in place, and the discarded output of added outputs.
    DSP::CDynamicAudioStream m_SpareInput;
    DSP::CDynamicAudioStream m_SpareOutput;
    // The bypass delay line: without the plug-in's own bypass it is fed with every block that is not bypassed,
    // and a bypassed block reads the input delayed by the latency from it.
    DSP::CMultiChannelDelay m_Delay;
    // The longest delay the rings sized at Init hold, at least DSP::kBypassDelayFrames: a latency that changes
    // while the plug-in runs is served from the history kept, without a ring growing on the audio thread; a
    // latency beyond it is held to it until the next Init.
    int m_DelayCapacity;
    // The event list handed to the plug-in: room for kMaxEvents pointers, which point into m_MIDIEvents.
    std::unique_ptr<unsigned char[]> m_EventListStorage;
    VstEvents* m_pEventList;
    std::unique_ptr<VstMidiEvent[]> m_MIDIEvents;
    bool m_Resumed;
    std::atomic<bool> m_Bypassed;
    bool m_SelfBypass;
    std::atomic<bool> m_TimeInfoWanted;
    VstTimeInfo m_TimeInfo;
    // Guards the buffer.
    System::CCriticalSection m_MIDILock;
    MIDI::CBufferMIDITarget m_MIDIBuffer;
    // The block's MIDI target, used only on the audio thread while a block runs.
    MIDI::IMIDITarget* m_pCurrentTarget;
    std::atomic<bool> m_InBlock;
    std::atomic<pthread_t> m_BlockThread;
    std::atomic<bool> m_NonFiniteOutput;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
