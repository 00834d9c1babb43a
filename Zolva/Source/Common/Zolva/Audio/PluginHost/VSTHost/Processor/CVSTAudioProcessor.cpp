/*
 * Runs a hosted VST 2 instance as an audio processor of the framework. The constructor checks the
 * announced counts and allocates the event list and pointer arrays; Init sets rate, block size and
 * speaker arrangement while the plug-in is switched off, then switches it on and sizes the
 * buffers. Process sends MIDI, points the plug-in at the block's streams or at scratch copies,
 * renders, and copies back what could not be written in place. While a block runs, m_InBlock and
 * m_BlockThread let host callbacks recognise the audio thread, which only try-locks the MIDI
 * buffer.
 */
#include "Zolva/Audio/PluginHost/VSTHost/Processor/CVSTAudioProcessor.h"

#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "VST2/EffectOpcodes.h"
#include "VST2/VstPinProperties.h"
#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStream.h"
#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/VSTHost/Processor/CVSTSpeakerArrangement.h"
#include "Zolva/Audio/PluginHost/VSTHost/Processor/VSTTimeInfo.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// A pin count the processor accepts, or -1.
int VSTProcessorPinCount(int announced)
{
    // Zero pins are accepted; callers test for a negative answer.
    return announced >= 0 && announced <= CVSTAudioProcessor::kMaxPins ? announced : -1;
}

// An event time truncated to whole frames within the 32-bit range (NaN gives 0).
VstInt32 VSTEventFrames(double time)
{
    // Written as a negated comparison so that NaN, for which each comparison is false, lands here
    // as well.
    if (!(time > -2147483648.0))
        return time != time ? 0 : INT32_MIN;
    if (!(time < 2147483647.0))
        return INT32_MAX;
    // Both ends are excluded above, since casting a double outside the int range is undefined. The
    // cast drops the fraction: 12.9 gives 12 and -0.5 gives 0.
    return static_cast<VstInt32>(time);
}

// Hands each MIDI event of the plug-in's list to the target; answers whether every MIDI event was taken.
bool SendVSTEventsToTarget(const VstEvents& events, MIDI::IMIDITarget& target)
{
    bool all = true;
    // The list holds more pointers than it declares: reached through a pointer, not the declared array.
    VstEvent* const* list = events.events;
    for (VstInt32 i = 0; i < events.numEvents; ++i)
    {
        const VstEvent* event = list[i];
        // A null entry or another event type is passed over and does not count as refused.
        if (!event || event->type != kVstMidiType)
            continue;
        const VstMidiEvent* midi = reinterpret_cast<const VstMidiEvent*>(event);
        MIDI::CMIDIEvent message;
        message.SetSize(3);
        for (int b = 0; b < 4; ++b)
            message.GetData()[b] = static_cast<unsigned char>(midi->midiData[b]);
        message.SetTime(midi->deltaFrames);
        // The call stands before "&& all", so one refused event does not keep the later ones from
        // being sent.
        all = target.SendEvent(message) && all;
    }
    return all;
}

} // namespace

// A refused instance still gets its event list, pointer arrays and time record, but none of the
// calls at the end of the constructor; the other methods check m_Refused before they use it.
CVSTAudioProcessor::CVSTAudioProcessor(AEffect* effect, audioMasterCallback host, Core::IMessageLog* log)
    : m_Params(effect, host), m_pEffect(effect), m_Refused(false), m_SampleRate(44100.0), m_MaxBlockSize(-1),
      m_ScratchFrames(kUnknownBlockFrames), m_AllocatedInputs(0), m_AllocatedOutputs(0), m_Delay(1),
      m_DelayCapacity(0), m_pEventList(nullptr), m_Resumed(false), m_Bypassed(false), m_SelfBypass(false),
      m_TimeInfoWanted(false), m_MIDIBuffer(kMaxEvents), m_pCurrentTarget(nullptr), m_InBlock(false),
      m_BlockThread(pthread_t()), m_NonFiniteOutput(false)
{
    // The first reason found is the one reported, and an empty text means accepted. The null test
    // has to lead the chain, because the later branches read the record.
    char refusal[200] = "";
    if (!effect)
        std::snprintf(refusal, sizeof(refusal), "VST 2 plug-in refused: there is no plug-in instance.");
    else if (VSTProcessorPinCount(effect->numInputs) < 0 || VSTProcessorPinCount(effect->numOutputs) < 0)
        std::snprintf(refusal, sizeof(refusal),
                      "VST 2 plug-in refused: it announces %d inputs and %d outputs; 0 to %d of each are supported.",
                      static_cast<int>(effect->numInputs), static_cast<int>(effect->numOutputs), kMaxPins);
    else if (m_Params.IsRefused())
        std::snprintf(refusal, sizeof(refusal),
                      "VST 2 plug-in refused: it announces %d parameters; 0 to %d are supported.",
                      static_cast<int>(effect->numParams), CVSTHostParamsAdapter::kMaxParameterCount);
    m_Refused = refusal[0] != 0;
    if (m_Refused && log)
        log->AddMessage(Core::IMessageLog::kError, refusal, 0);

    if (!m_Refused)
        m_ProcessInfo = DSP::CProcessInfo(effect->numInputs, effect->numOutputs);

    // The event list and its records, allocated once, zeroed, and reused for every block.
    const size_t listSize = offsetof(VstEvents, events) + kMaxEvents * sizeof(VstEvent*);
    // Raw bytes instead of a VstEvents object, because that type declares a shorter pointer array
    // than the kMaxEvents entries used here.
    m_EventListStorage.reset(new unsigned char[listSize]);
    std::memset(m_EventListStorage.get(), 0, listSize);
    m_pEventList = reinterpret_cast<VstEvents*>(m_EventListStorage.get());
    m_MIDIEvents.reset(new VstMidiEvent[kMaxEvents]);
    std::memset(m_MIDIEvents.get(), 0, kMaxEvents * sizeof(VstMidiEvent));
    // Entry i points to record i for the processor's whole life; SendMIDIInput only refills the
    // records and sets the count.
    VstEvent** list = m_pEventList->events;
    for (int i = 0; i < kMaxEvents; ++i)
        list[i] = reinterpret_cast<VstEvent*>(&m_MIDIEvents[i]);

    // Room for a pointer per pin the processor accepts, so that no block ever reallocates them.
    m_InputPointers.assign(kMaxPins, nullptr);
    m_OutputPointers.assign(kMaxPins, nullptr);

    ResetVSTTimeInfo(m_TimeInfo, m_SampleRate);
    if (m_Refused)
        return;
    NamePins();
    // Taken after NamePins, so that the starting configuration carries the pin names.
    m_CurrentConfiguration = m_ProcessInfo;
    PrepareBuffers();
    // Only the answer 1 counts as a yes. With 0 or a negative answer, m_Delay does the bypassing
    // in Process.
    m_SelfBypass = Dispatch(effCanDo, 0, 0, const_cast<char*>("bypass"), 0.0f) == 1;
    m_TimeInfoWanted.store(Dispatch(effCanDo, 0, 0, const_cast<char*>("receiveTimeInfo"), 0.0f) == 1);
}

// Makes no call into the instance: neither a Stop nor a close happens here.
CVSTAudioProcessor::~CVSTAudioProcessor() {}

// Answers 0 when there is no instance or dispatcher, which the callers here read as "not
// supported" or "nothing written".
VstIntPtr CVSTAudioProcessor::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) const
{
    if (!m_pEffect || !m_pEffect->dispatcher)
        return 0;
    return m_pEffect->dispatcher(m_pEffect, opcode, index, value, ptr, opt);
}

void CVSTAudioProcessor::NamePins()
{
    VstPinProperties properties;
    for (int i = 0; i < m_ProcessInfo.GetInputs().GetCount(); ++i)
    {
        // Zeroed for each pin, so that a plug-in that fills the record only in part does not pass
        // on the previous pin's label.
        std::memset(&properties, 0, sizeof(properties));
        if (Dispatch(effGetInputProperties, i, 0, &properties, 0.0f) != 0)
        {
            // The plug-in may fill the label to its last byte; this ends the string before SetName
            // reads it.
            properties.label[sizeof(properties.label) - 1] = 0;
            m_ProcessInfo.GetInputs().GetVector()[i].SetName(properties.label);
        }
    }
    for (int i = 0; i < m_ProcessInfo.GetOutputs().GetCount(); ++i)
    {
        std::memset(&properties, 0, sizeof(properties));
        if (Dispatch(effGetOutputProperties, i, 0, &properties, 0.0f) != 0)
        {
            properties.label[sizeof(properties.label) - 1] = 0;
            m_ProcessInfo.GetOutputs().GetVector()[i].SetName(properties.label);
        }
    }
}

// Allocates, so it runs from the constructor and Init, not from Process. It records the pin counts
// the buffers were made for; Process compares the plug-in's current counts with them to spot pins
// added later.
void CVSTAudioProcessor::PrepareBuffers()
{
    const int inputs = VSTProcessorPinCount(m_pEffect->numInputs);
    const int outputs = VSTProcessorPinCount(m_pEffect->numOutputs);
    m_AllocatedInputs = inputs > 0 ? inputs : 0;
    m_AllocatedOutputs = outputs > 0 ? outputs : 0;
    // Input i and output i share scratch stream i, so the larger count is enough: 2 inputs and 6
    // outputs need 6 streams. The bypass below works on pairs and takes the smaller count, here 2.
    m_Scratch.resize(m_AllocatedInputs > m_AllocatedOutputs ? m_AllocatedInputs : m_AllocatedOutputs);
    // New streams hold a block of the current size ahead, so that ordinary blocks do not allocate.
    for (DSP::CDynamicAudioStream& stream : m_Scratch)
        stream.m_Samples.Resize(m_ScratchFrames);
    m_SpareInput.m_Samples.Resize(m_ScratchFrames);
    m_SpareOutput.m_Samples.Resize(m_ScratchFrames);
    // The bypass rings hold the current (compensated) latency and at least DSP::kBypassDelayFrames.
    m_DelayCapacity = DSP::ConfigureBypassDelay(
        m_Delay, GetLatency(), m_AllocatedInputs < m_AllocatedOutputs ? m_AllocatedInputs : m_AllocatedOutputs);
}

const DSP::IProcessInfo& CVSTAudioProcessor::GetProcessInfo() const { return m_ProcessInfo; }

const DSP::IIOConfiguration& CVSTAudioProcessor::GetCurrentIOConfiguration() const { return m_CurrentConfiguration; }

int CVSTAudioProcessor::GetTailLength() const
{
    if (m_Refused)
        return -1;
    const VstIntPtr answer = Dispatch(effGetTailSize, 0, 0, nullptr, 0.0f);
    // An answer of 0 or less gives -1, as for a refused plug-in, and 1 gives 0; a larger one is
    // the length itself, so 44100 stays 44100.
    if (answer == 0 || answer < 0)
        return -1;
    if (answer == 1)
        return 0;
    return answer > INT_MAX ? INT_MAX : static_cast<int>(answer);
}

int CVSTAudioProcessor::GetLatency() const
{
    // Reads initialDelay afresh at each call, so a latency the plug-in changes while running
    // reaches the bypass delay with the next block.
    return m_pEffect && !m_Refused ? DSP::HoldBypassLatency(m_pEffect->initialDelay, m_SampleRate) : 0;
}

// The order matters: the plug-in is switched off before its rate, block size and arrangement
// change, and on again afterwards. The configuration accepted here also limits how many outputs
// CopyBack serves.
void CVSTAudioProcessor::Init(double sampleRate, const DSP::CFilterInitParams& config)
{
    Stop();
    m_SampleRate = sampleRate;
    // 0 stands for "block size not announced" and makes Render slice long blocks. It differs from
    // the -1 set by the constructor, with which blocks are not sliced.
    m_MaxBlockSize = config.maxBlockSize > 0 ? config.maxBlockSize : 0;
    const int frames = config.maxBlockSize > 0 ? config.maxBlockSize : kUnknownBlockFrames;
    // Scratch streams are sized ahead for the announced block, up to the largest the framework sizes for.
    m_ScratchFrames = frames < DSP::kLargestMaxBlockSize ? frames : DSP::kLargestMaxBlockSize;
    for (DSP::CDynamicAudioStream& stream : m_Scratch)
        stream.m_Samples.Resize(m_ScratchFrames);
    if (m_Refused)
        return;
    PluginHost::ReportHeldHostedLatency("VST 2", m_pEffect->initialDelay, sampleRate);
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    // Without an announced size the plug-in is told kUnknownBlockFrames, the same limit Render
    // then keeps to.
    Dispatch(effSetBlockSize, 0, frames, nullptr, 0.0f);

    // A count of -1 (no routing) announces the plug-in's own pins.
    const int pinsIn = m_ProcessInfo.GetInputs().GetCount();
    const int pinsOut = m_ProcessInfo.GetOutputs().GetCount();
    // For a plug-in with 2 inputs, a request for 6 or -1 gives 2, and a request for 1 stays 1.
    const int in = config.inputsCount < 0 || config.inputsCount > pinsIn ? pinsIn : config.inputsCount;
    const int out = config.outputsCount < 0 || config.outputsCount > pinsOut ? pinsOut : config.outputsCount;
    CVSTSpeakerArrangement inputArrangement(in);
    CVSTSpeakerArrangement outputArrangement(out);
    // The input arrangement travels as an integer in the value argument and the output one as the
    // pointer. Both are locals, valid only until this method returns.
    const VstIntPtr accepted = Dispatch(effSetSpeakerArrangement, 0,
                                        reinterpret_cast<VstIntPtr>(inputArrangement.Get()), outputArrangement.Get(),
                                        0.0f);
    // If the plug-in declines the arrangement, the configuration falls back to all its own pins.
    if (accepted != 0)
        m_CurrentConfiguration = DSP::CIOConfiguration(in, out, m_ProcessInfo.GetName(),
                                                       m_ProcessInfo.GetInputs().GetVector().GetData(),
                                                       m_ProcessInfo.GetOutputs().GetVector().GetData());
    else
        m_CurrentConfiguration = m_ProcessInfo;
    Start();
    // Runs after Start, so that pin counts and latency are read as they stand once the plug-in is
    // switched on.
    PrepareBuffers();
}

// Start and Stop act only on a change of m_Resumed, so the plug-in gets switch-on and switch-off
// calls strictly in turn, however often they are called.
void CVSTAudioProcessor::Start()
{
    if (m_Refused || m_Resumed)
        return;
    // Set before the call, so that a Start reached from inside it does nothing.
    m_Resumed = true;
    Dispatch(effMainsChanged, 0, 1, nullptr, 0.0f);
}

void CVSTAudioProcessor::Stop()
{
    if (m_Refused || !m_Resumed)
        return;
    m_Resumed = false;
    Dispatch(effMainsChanged, 0, 0, nullptr, 0.0f);
}

void CVSTAudioProcessor::Reset() {}

// A plug-in that bypasses itself is told and keeps being rendered; for others the flag alone makes
// Process take the delayed input instead.
void CVSTAudioProcessor::SetBypass(bool bypass)
{
    if (m_SelfBypass && !m_Refused)
        Dispatch(effSetBypass, 0, bypass ? 1 : 0, nullptr, 0.0f);
    m_Bypassed.store(bypass);
}

bool CVSTAudioProcessor::IsBypassed() const { return m_Bypassed.load(); }

const Plugin::IAudioProcessor::Parameters& CVSTAudioProcessor::GetParameters() const { return m_Params; }

Plugin::IAudioProcessor::Parameters& CVSTAudioProcessor::GetParameters() { return m_Params; }

// Unlike the adapter's SetValue this does not call the host callback, so no change is reported
// from here. The index test also covers a null instance, whose parameter collection is empty.
void CVSTAudioProcessor::SetParameter(int index, double value)
{
    if (m_Params.IsValidIndex(index) && m_pEffect->setParameter)
        m_pEffect->setParameter(m_pEffect, index, static_cast<float>(value));
}

// The record is a member, so the pointer stays valid as long as the processor. Its contents are
// those of the last update; from the next block on, Process refreshes it.
VstTimeInfo* CVSTAudioProcessor::RequestTimeInfo()
{
    m_TimeInfoWanted.store(true, std::memory_order_relaxed);
    return &m_TimeInfo;
}

bool CVSTAudioProcessor::IsOnProcessingThread() const
{
    // The flag has to be read first: its acquire load pairs with the release store in Process, and
    // only then is the thread it guards the current one.
    return m_InBlock.load(std::memory_order_acquire) && pthread_equal(m_BlockThread.load(), pthread_self());
}

// Answers 1 when each MIDI event was taken, 0 for an empty list or when something was dropped. The
// current target is touched only on the audio thread, since only a block sets it.
VstIntPtr CVSTAudioProcessor::TakePluginEvents(const VstEvents* events)
{
    if (!events || events->numEvents <= 0)
        return 0;
    bool all = true;
    if (IsOnProcessingThread())
    {
        // From inside processReplacing: the block's target, or the buffer when the block has none (try-lock
        // only: the audio thread does not wait; a busy buffer drops the events).
        if (m_pCurrentTarget)
            all = SendVSTEventsToTarget(*events, *m_pCurrentTarget);
        else if (m_MIDILock.TryLock())
        {
            all = SendVSTEventsToTarget(*events, m_MIDIBuffer);
            m_MIDILock.Unlock();
        }
        else
            all = false;
    }
    else
    {
        // Other threads may wait for the lock; their events stay in the buffer until a block with
        // a MIDI target collects them.
        m_MIDILock.Lock();
        all = SendVSTEventsToTarget(*events, m_MIDIBuffer);
        m_MIDILock.Unlock();
    }
    return all ? 1 : 0;
}

// Runs one block on the audio thread. The two early exits for silence come before the block flag
// is raised, so they need no EndBlock; each path after that has to call it.
void CVSTAudioProcessor::Process(const DSP::CProcessBlock& block)
{
    const int frames = block.samplesCount > 0 ? block.samplesCount : 0;
    // Read anew for each block, because the plug-in can change its counts in the record at run
    // time.
    const int pinsIn = m_Refused ? -1 : VSTProcessorPinCount(m_pEffect->numInputs);
    const int pinsOut = m_Refused ? -1 : VSTProcessorPinCount(m_pEffect->numOutputs);
    if (pinsIn < 0 || pinsOut < 0)
    {
        // A refused plug-in, or one that changed its pins to counts it cannot have: silence.
        if (block.outputs)
            for (int k = 0; k < block.outputs->GetCount(); ++k)
                DSP::ClearAudioStream(block.outputs->GetItem(k), frames);
        return;
    }
    // Pins the plug-in added since Init go through the spare streams, which hold m_ScratchFrames samples: a longer
    // block is silence until the next Init sizes the buffers for them (never here, on the audio thread).
    if ((pinsIn > m_AllocatedInputs || pinsOut > m_AllocatedOutputs) && frames > m_ScratchFrames)
    {
        if (block.outputs)
            for (int k = 0; k < block.outputs->GetCount(); ++k)
                DSP::ClearAudioStream(block.outputs->GetItem(k), frames);
        return;
    }
    if (m_TimeInfoWanted.load(std::memory_order_relaxed))
        UpdateVSTTimeInfo(m_TimeInfo, m_SampleRate, block.transport);

    // The block's MIDI target, and the MIDI the plug-in sent since the last block, first.
    m_pCurrentTarget = block.midiOutput;
    // The release store of the block flag publishes the thread to every reader that sees the flag.
    m_BlockThread.store(pthread_self(), std::memory_order_relaxed);
    m_InBlock.store(true, std::memory_order_release);
    // Try-lock only: if another thread is adding events, the buffered ones wait for a later block.
    if (m_pCurrentTarget && m_MIDILock.TryLock())
    {
        if (m_MIDIBuffer.GetEvents().GetCount() > 0)
        {
            m_pCurrentTarget->SendEvents(m_MIDIBuffer.GetEvents());
            m_MIDIBuffer.Clear();
        }
        m_MIDILock.Unlock();
    }

    if (!m_SelfBypass)
    {
        // Within the capacity the delay only moves the read position in the history: the rings never grow here.
        m_Delay.SetDelay(DSP::BypassDelayForLatency(GetLatency(), m_DelayCapacity));
        // While bypassed, the plug-in gets neither MIDI nor audio; the outputs carry the input,
        // delayed by the plug-in's latency.
        if (m_Bypassed.load(std::memory_order_relaxed))
        {
            m_Delay.Process(block);
            EndBlock();
            return;
        }
        // Keeps the history filled while the plug-in is active, so that switching to bypass
        // continues with the delayed input instead of a gap.
        m_Delay.Feed(block);
    }

    // The events go first: VST 2 expects a block's events before the processReplacing call they
    // belong to.
    SendMIDIInput(block);
    PrepareInputs(block, pinsIn, frames);
    PrepareOutputs(block, pinsOut, frames);
    Render(pinsIn, pinsOut, frames);
    CopyBack(block, frames);
    EndBlock();
}

void CVSTAudioProcessor::EndBlock()
{
    // Done while the block flag is still up, so that a plug-in calling the host because of a
    // listener is still treated as on the audio thread and does not wait.
    m_Params.RetryPendingNotifications();
    m_InBlock.store(false, std::memory_order_release);
    m_pCurrentTarget = nullptr;
}

void CVSTAudioProcessor::SendMIDIInput(const DSP::CProcessBlock& block)
{
    const int count = block.midiInput ? block.midiInput->GetCount() : 0;
    // Events beyond kMaxEvents are left out, as the list and its records have a fixed size.
    const int n = count < kMaxEvents ? count : kMaxEvents;
    for (int i = 0; i < n; ++i)
    {
        const MIDI::IConstMIDIEvent& event = block.midiInput->GetItem(i);
        VstMidiEvent& record = m_MIDIEvents[i];
        // The records are reused, so zeroing removes the last block's bytes: a two-byte message
        // leaves the third and fourth at 0.
        std::memset(&record, 0, sizeof(record));
        record.type = kVstMidiType;
        record.byteSize = sizeof(VstMidiEvent);
        record.deltaFrames = VSTEventFrames(event.GetTime());
        const unsigned char* data = event.GetData();
        const int size = event.GetSize() < 4 ? event.GetSize() : 4;
        for (int b = 0; data && b < size; ++b)
            record.midiData[b] = static_cast<char>(data[b]);
    }
    // Written even for an empty block, so that the reused list does not keep the previous count.
    m_pEventList->numEvents = n > 0 ? n : 0;
    if (n > 0)
        Dispatch(effProcessEvents, 0, 0, m_pEventList, 0.0f);
}

// Gives each pin a pointer to contiguous samples: the block's own when it has data at stride 1,
// else a copy or silence. With one input stream and two pins, both pins get that stream.
void CVSTAudioProcessor::PrepareInputs(const DSP::CProcessBlock& block, int pins, int frames)
{
    const int count = block.inputs ? block.inputs->GetCount() : 0;
    bool spareSilent = false;
    for (int i = 0; i < pins; ++i)
    {
        if (i >= m_AllocatedInputs)
        {
            // A pin added since Init reads its stream (or the one mono stream) in place when it can, else silence
            // from the spare input, which all such pins share.
            const DSP::IAudioStream* stream =
                i < count ? &block.inputs->GetItem(i) : count == 1 ? &block.inputs->GetItem(0) : nullptr;
            if (stream && stream->GetData() && stream->GetStride() == 1)
            {
                m_InputPointers[i] = const_cast<float*>(stream->GetData());
                continue;
            }
            // The pins share one silent stream, so it is zeroed once per block, at the first pin
            // that needs it.
            if (!spareSilent)
            {
                // A block that gets here with added pins has at most m_ScratchFrames samples, as
                // Process turned longer ones into silence.
                m_SpareInput.m_Samples.Resize(frames, false);
                DSP::CopyAudioStream(DSP::CEmptyStream(frames), m_SpareInput, frames);
                m_SpareInput.GetWritableData();
                spareSilent = true;
            }
            m_InputPointers[i] = m_SpareInput.GetWritableData();
            continue;
        }
        DSP::CDynamicAudioStream& scratch = m_Scratch[i];
        if (i < count)
        {
            const DSP::IAudioStream& stream = block.inputs->GetItem(i);
            const float* data = stream.GetData();
            if (data && stream.GetStride() == 1)
            {
                m_InputPointers[i] = const_cast<float*>(data);
                continue;
            }
            scratch.m_Samples.Resize(frames, false);
            DSP::CopyAudioStream(stream, scratch, frames);
        }
        else if (count == 1)
        {
            // One mono input feeds every input of the plug-in.
            scratch.m_Samples.Resize(frames, false);
            DSP::CopyAudioStream(block.inputs->GetItem(0), scratch, frames);
        }
        else
        {
            scratch.m_Samples.Resize(frames, false);
            DSP::CopyAudioStream(DSP::CEmptyStream(frames), scratch, frames);
        }
        // Writable access clears the silent flag, so that a later silent copy zeroes the samples again.
        m_InputPointers[i] = scratch.GetWritableData();
    }
}

// Picks where each output pin writes: straight into the block's stream at stride 1, else into
// scratch stream j, from which CopyBack takes it. Pins beyond the block's outputs write to scratch
// that nobody reads.
void CVSTAudioProcessor::PrepareOutputs(const DSP::CProcessBlock& block, int pins, int frames)
{
    const int count = block.outputs ? block.outputs->GetCount() : 0;
    for (int j = 0; j < pins; ++j)
    {
        if (j < count)
        {
            DSP::IAudioStream& stream = block.outputs->GetItem(j);
            if (stream.GetStride() == 1)
            {
                if (float* data = stream.GetWritableData())
                {
                    m_OutputPointers[j] = data;
                    continue;
                }
            }
        }
        // An output pin added since Init writes into the spare output, which is discarded.
        DSP::CDynamicAudioStream& scratch = j < m_AllocatedOutputs ? m_Scratch[j] : m_SpareOutput;
        // The same length PrepareInputs used, because an input pointer may already refer to this
        // scratch stream.
        scratch.m_Samples.Resize(frames, false);
        m_OutputPointers[j] = scratch.GetWritableData();
    }
}

// Calls the plug-in on the whole block or in slices. It moves the pointers in the member arrays as
// it goes, so they hold for one call and have to be prepared again for the next block.
void CVSTAudioProcessor::Render(int inputs, int outputs, int frames)
{
    float** in = inputs > 0 ? m_InputPointers.data() : nullptr;
    float** out = outputs > 0 ? m_OutputPointers.data() : nullptr;
    const AEffectProcessProc processReplacing = m_pEffect->processReplacing;
    // If no block size was announced and K is kUnknownBlockFrames, a block of 2K + 100 frames is
    // rendered as K, K and 100.
    const int slice = m_MaxBlockSize != 0 || frames <= kUnknownBlockFrames ? frames : kUnknownBlockFrames;
    int done = 0;
    // The test comes at the end, so a block of 0 frames still reaches the plug-in once, with n =
    // 0.
    do
    {
        const int n = frames - done < slice ? frames - done : slice;
        if (processReplacing)
            processReplacing(m_pEffect, in, out, n);
        else
            for (int j = 0; j < outputs; ++j)
                DSP::FillSamples(out[j], 1, n, 0.0f);
        // Cleaned slice by slice, before the pointers move on, so that no NaN or infinity reaches
        // the framework. The flag is only raised here, not cleared.
        for (int j = 0; j < outputs; ++j)
            if (DSP::ZeroNonFiniteSamples(out[j], n))
                m_NonFiniteOutput.store(true, std::memory_order_relaxed);
        done += n;
        if (done >= frames)
            break;
        for (int i = 0; i < inputs; ++i)
            in[i] += n;
        for (int j = 0; j < outputs; ++j)
            out[j] += n;
    } while (true);
}

// Serves only outputs with a stride other than 1; the others were written in place.
void CVSTAudioProcessor::CopyBack(const DSP::CProcessBlock& block, int frames)
{
    if (!block.outputs)
        return;
    int count = block.outputs->GetCount();
    const int configured = m_CurrentConfiguration.GetOutputs().GetCount();
    // The smallest of three counts wins: 6 block outputs with 2 configured and 4 scratch streams
    // copy 2, and the index never passes the end of m_Scratch.
    count = count < configured ? count : configured;
    count = count < static_cast<int>(m_Scratch.size()) ? count : static_cast<int>(m_Scratch.size());
    for (int k = 0; k < count; ++k)
    {
        DSP::IAudioStream& stream = block.outputs->GetItem(k);
        if (stream.GetStride() != 1)
            DSP::CopyAudioStream(m_Scratch[k], stream, frames);
    }
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
