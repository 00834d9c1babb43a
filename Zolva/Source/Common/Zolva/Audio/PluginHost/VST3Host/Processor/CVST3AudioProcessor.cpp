/*
 * Drives a hosted VST 3 plug-in from the framework's audio callback. The constructor finds the bus
 * arrangements and the bypass parameter, Init brings the plug-in from inactive to processing, and
 * Process then handles each block until Detach. A block first collects changed parameter values,
 * then either goes through the bypass delay or is mapped onto channel pointers and run in slices,
 * with MIDI and transport moved along per slice. The bus structures point into the channel pointer
 * arrays, so moving those pointers is enough to move the plug-in's view of the block. Outputs that
 * could not be written in place are copied back at the end.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Processor/CVST3AudioProcessor.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"
#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/VST3Host/Processor/VST3MIDIConversion.h"
#include "Zolva/Audio/PluginHost/VST3Host/Processor/VST3ProcessContext.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

// The most MIDI events of one block handed to the plug-in.
const int kVST3MaxBlockEvents = 2048;

// Gives up the reference held (none for null) and forgets the object.
template <typename TInterface>
void ReleaseVST3Reference(TInterface*& object)
{
    if (object)
        object->release();
    object = nullptr;
}

int CountVST3Speakers(::VST3::SpeakerArrangement arrangement)
{
    // Each set bit of an arrangement stands for one speaker, so stereo (binary 11) counts as 2
    // channels.
    return __builtin_popcountll(static_cast<unsigned long long>(arrangement));
}

int ClampVST3Samples(::VST3::uint32 samples)
{
    // A count above INT_MAX would turn negative in a plain cast; 4294967295 becomes 2147483647
    // instead.
    return samples > static_cast<::VST3::uint32>(INT_MAX) ? INT_MAX : static_cast<int>(samples);
}

// `samples` samples of the stream into `target` (a stride-0 stream's value in each; silence past the stream's end
// or without data).
void ReadVST3StreamSamples(const DSP::IAudioStream& stream, float* target, int samples)
{
    const float* data = stream.GetData();
    const int stride = stream.GetStride();
    int available = data ? stream.GetSampleCount() : 0;
    if (data && stride == 0)
        available = samples;
    // With 64 samples wanted from a stream of 40, 40 are copied and the last 24 become silence; a
    // negative sample count is treated as 0.
    const int count = std::min(samples, std::max(available, 0));
    for (int k = 0; k < count; ++k)
        target[k] = data[static_cast<long>(k) * stride];
    for (int k = count; k < samples; ++k)
        target[k] = 0.0f;
}

} // namespace

CVST3AudioProcessor::CVST3AudioProcessor(::VST3::IAudioProcessor* processor, ::VST3::IComponent* component,
                                         ::VST3::IEditController* controller)
    : m_Params(controller),
      m_pCurrentConfiguration(nullptr),
      m_pProcessor(processor),
      m_pController(controller),
      m_pComponent(component),
      m_pInputEvents(new ::VST3::EventList(kEventListSize)),
      m_pOutputEvents(new ::VST3::EventList(kEventListSize)),
      m_pInputChanges(nullptr),
      m_pOutputChanges(nullptr),
      m_InputBusCount(0),
      m_OutputBusCount(0),
      m_InputChannelCount(0),
      m_OutputChannelCount(0),
      m_BypassParameterIndex(-1),
      m_SampleRate(0.0),
      m_MaxBlockSize(0),
      m_SetupBlockSize(kSliceSize),
      m_BypassDelay(1),
      m_BypassDelayCapacity(0),
      m_Processing(false),
      m_Active(false),
      m_Bypassed(false),
      m_NonFiniteOutput(false),
      m_Refused(m_Params.IsRefused())
{
    std::memset(&m_Context, 0, sizeof(m_Context));
    // These three references are given back in Detach, which the destructor also runs.
    if (m_pProcessor)
        m_pProcessor->addRef();
    if (m_pComponent)
        m_pComponent->addRef();
    if (m_pController)
        m_pController->addRef();

    const int parameterCount = m_Params.GetControllerParameterCount();
    // Sized by the controller's parameter count, because CollectParameterChanges asks for at most
    // one queue per value slot.
    m_pInputChanges = new ::VST3::ParameterChanges(parameterCount, 1);
    m_pOutputChanges = new ::VST3::ParameterChanges(parameterCount);

    if (m_pComponent && m_pProcessor && !m_Refused)
    {
        const int inputs = m_pComponent->getBusCount(::VST3::kAudio, ::VST3::kInput);
        const int outputs = m_pComponent->getBusCount(::VST3::kAudio, ::VST3::kOutput);
        // Counts that change between two questions belong to a plug-in that cannot be driven.
        if (!DiscoverVST3IOConfigurations(*m_pComponent, *m_pProcessor, m_ProcessInfo, m_Records) ||
            m_Records.empty() || static_cast<int>(m_Records[0].size()) != inputs + outputs)
        {
            // Init reads the first record without testing for an empty list, so an empty list must
            // go together with the refused flag. The bus counts stay 0 in this case.
            m_Refused = true;
            m_Records.clear();
        }
        else
        {
            m_InputBusCount = inputs;
            m_OutputBusCount = outputs;
        }
    }
    const ::VST3::AudioBusBuffers none{};
    m_InputBuses.assign(m_InputBusCount, none);
    m_OutputBuses.assign(m_OutputBusCount, none);
    // The flush buses keep 0 channels and null buffers for good; Init fills in only the two
    // regular sets.
    m_FlushInputBuses.assign(m_InputBusCount, none);
    m_FlushOutputBuses.assign(m_OutputBusCount, none);
    m_InputPointers.resize(m_InputBusCount);
    m_OutputPointers.resize(m_OutputBusCount);

    if (m_pController)
        for (int i = 0; i < parameterCount; ++i)
        {
            ::VST3::ParameterInfo info;
            std::memset(&info, 0, sizeof(info));
            if (m_pController->getParameterInfo(i, info) == ::VST3::kResultOk &&
                (info.flags & ::VST3::ParameterInfo::kIsBypass))
            {
                // The first parameter flagged as bypass is taken and later ones are ignored.
                m_BypassParameterIndex = i;
                break;
            }
        }

    // Starting from the present slot values means the first block sends only what has changed
    // since construction, not every parameter.
    m_LastSent.resize(parameterCount);
    for (int i = 0; i < parameterCount; ++i)
        m_LastSent[i] = m_Params.GetValueSlots()[i].load();
}

CVST3AudioProcessor::~CVST3AudioProcessor()
{
    // Detach comes first, so the plug-in has stopped processing before the event lists and change
    // queues it was handed are released.
    Detach();
    m_pInputEvents->release();
    m_pOutputEvents->release();
    m_pInputChanges->release();
    m_pOutputChanges->release();
}

const DSP::IProcessInfo& CVST3AudioProcessor::GetProcessInfo() const { return m_ProcessInfo; }

const DSP::IIOConfiguration& CVST3AudioProcessor::GetCurrentIOConfiguration() const
{
    if (m_pCurrentConfiguration)
        return *m_pCurrentConfiguration;
    return m_ProcessInfo;
}

int CVST3AudioProcessor::GetTailLength() const
{
    return m_pProcessor ? ClampVST3Samples(m_pProcessor->getTailSamples()) : 0;
}

int CVST3AudioProcessor::GetLatency() const
{
    return m_pProcessor ? DSP::HoldBypassLatency(ClampVST3Samples(m_pProcessor->getLatencySamples()), m_SampleRate)
                        : 0;
}

void CVST3AudioProcessor::Init(double sampleRate, const DSP::CFilterInitParams& config)
{
    if (!m_pProcessor || !m_pComponent || m_Refused)
        return;
    // VST 3 accepts a new set-up only while the plug-in is inactive. The order is therefore: stop
    // processing, deactivate, set up, arrange and activate buses, activate, start processing.
    Stop();
    m_pComponent->setActive(false);
    m_Active = false;

    m_SampleRate = sampleRate;
    m_MaxBlockSize = std::max(config.maxBlockSize, 0);
    // Without a maximum from the caller the plug-in is told to expect kSliceSize samples, and
    // Process cuts longer blocks to that size.
    m_SetupBlockSize = config.maxBlockSize > 0 ? config.maxBlockSize : kSliceSize;
    ::VST3::ProcessSetup setup{::VST3::kRealtime, ::VST3::kSample32, m_SetupBlockSize, sampleRate};
    m_pProcessor->setupProcessing(setup);

    // The configuration asked for by index, else the one nearest to all channels.
    const Containers::IVector<DSP::IIOConfiguration>& configurations = m_ProcessInfo.GetIOConfigurations();
    const int index = config.ioConfigurationIndex;
    // Record 0 is the fallback when neither the index nor the search gives a usable one.
    const VST3ArrangementRecord* record = &m_Records[0];
    // The index is used for both the configuration list and the records, so it has to lie within
    // both.
    if (index >= 0 && index < configurations.GetCount() && index < static_cast<int>(m_Records.size()))
    {
        m_pCurrentConfiguration = &configurations.GetItem(index);
        record = &m_Records[index];
    }
    else
    {
        // With no valid index, GetCurrentIOConfiguration answers with the process info itself,
        // even though a record is still chosen below for the plug-in.
        m_pCurrentConfiguration = nullptr;
        const int found = DSP::FindIOConfiguration(m_ProcessInfo, -1, -1, m_InputBusCount, m_OutputBusCount);
        if (found >= 0 && found < static_cast<int>(m_Records.size()))
            record = &m_Records[found];
    }

    // A record lists the input buses first and the output buses after them. With 1 input bus and 2
    // output buses, entry 0 is the input and the outputs start at entry 1, which is why the output
    // pointer is offset by the input bus count.
    std::vector<::VST3::SpeakerArrangement> arrangements(record->size());
    for (size_t bus = 0; bus < record->size(); ++bus)
        arrangements[bus] = (*record)[bus].arrangement;
    m_pProcessor->setBusArrangements(m_InputBusCount > 0 ? arrangements.data() : nullptr, m_InputBusCount,
                                     m_OutputBusCount > 0 ? arrangements.data() + m_InputBusCount : nullptr,
                                     m_OutputBusCount);

    // Buses: active while the channels before them are fewer than those asked for; every bus gets its pointers.
    for (int side = 0; side < 2; ++side)
    {
        const bool input = side == 0;
        const int busCount = input ? m_InputBusCount : m_OutputBusCount;
        const int wanted = input ? config.inputsCount : config.outputsCount;
        std::vector<std::vector<float*>>& pointers = input ? m_InputPointers : m_OutputPointers;
        std::vector<::VST3::AudioBusBuffers>& buses = input ? m_InputBuses : m_OutputBuses;
        int channels = 0;
        for (int bus = 0; bus < busCount; ++bus)
        {
            const VST3BusArrangement& entry = (*record)[input ? bus : m_InputBusCount + bus];
            // With 2 channels wanted and two stereo buses, the first is active (0 < 2) and the
            // second is not (2 < 2 fails); with 3 wanted both are active. A negative request sets
            // no limit.
            const bool active = entry.active && (channels < wanted || wanted < 0);
            m_pComponent->activateBus(::VST3::kAudio, input ? ::VST3::kInput : ::VST3::kOutput, bus, active);
            const int speakers = CountVST3Speakers(entry.arrangement);
            pointers[bus].assign(speakers, nullptr);
            buses[bus].numChannels = speakers;
            buses[bus].silenceFlags = 0;
            // This address stays valid only while the inner vector is not resized, so later code
            // may change the pointers in it but not their number.
            buses[bus].channelBuffers32 = pointers[bus].empty() ? nullptr : pointers[bus].data();
            // Inactive buses count too, which keeps channel numbers in step with the pointer
            // arrays that MapChannels walks.
            channels += speakers;
        }
        (input ? m_InputChannelCount : m_OutputChannelCount) = channels;
    }

    // Scratch room for the largest block expected: the set-up size, or the framework's default when the caller
    // gave none (blocks are then sliced, but a whole block is copied at once).
    const int scratchSize = m_MaxBlockSize > 0 ? m_SetupBlockSize : std::max(kSliceSize, DSP::kDefaultMaxBlockSize);
    // Input channel k and output channel k share scratch stream k, so the larger of the two counts
    // is enough. The plug-in may then see the same buffer on both sides and work in place.
    m_Scratch.resize(std::max(m_InputChannelCount, m_OutputChannelCount));
    for (DSP::CDynamicAudioStream& stream : m_Scratch)
        stream.m_Samples.Resize(scratchSize, false);
    m_OutputUsesScratch.assign(m_OutputChannelCount, 0);

    m_BypassDelay.Configure(0, std::min(m_InputChannelCount, m_OutputChannelCount));
    m_pComponent->setActive(true);
    m_Active = true;
    Start();
    // The bypass rings hold the (compensated) latency of the started plug-in and at least DSP::kBypassDelayFrames.
    PluginHost::ReportHeldHostedLatency("VST 3", m_pProcessor->getLatencySamples(), m_SampleRate);
    m_BypassDelayCapacity = DSP::ConfigureBypassDelay(m_BypassDelay, GetLatency(), -1);
}

void CVST3AudioProcessor::Start()
{
    // The flag lets setProcessing through only on a change of state, so repeated calls to Start or
    // Stop do not reach the plug-in.
    if (!m_pProcessor || m_Processing)
        return;
    m_pProcessor->setProcessing(true);
    m_Processing = true;
}

void CVST3AudioProcessor::Stop()
{
    if (!m_pProcessor || !m_Processing)
        return;
    m_pProcessor->setProcessing(false);
    m_Processing = false;
}

void CVST3AudioProcessor::Reset() {}

bool CVST3AudioProcessor::CollectParameterChanges()
{
    m_pInputChanges->clear();
    const std::atomic<double>* slots = m_Params.GetValueSlots();
    bool added = false;
    for (size_t k = 0; k < m_LastSent.size(); ++k)
    {
        // Relaxed order is enough, as each slot is a value on its own and no other data is
        // published through it.
        const double value = slots[k].load(std::memory_order_relaxed);
        const double last = m_LastSent[k];
        // NaN never equals itself, so without the second test a slot holding NaN would be sent
        // again in every block.
        if (value == last || (value != value && last != last))
            continue;
        m_LastSent[k] = value;
        ::VST3::int32 queueIndex = 0;
        ::VST3::IParamValueQueue* queue =
            m_pInputChanges->addParameterData(m_Params.GetParameterId(static_cast<int>(k)), queueIndex);
        ::VST3::int32 pointIndex = 0;
        // The point sits at sample offset 0, so a change applies from the start of the block. Only
        // a point the queue accepted counts as a change.
        if (queue && queue->addPoint(0, value, pointIndex) == ::VST3::kResultOk)
            added = true;
    }
    return added;
}

::VST3::ProcessData CVST3AudioProcessor::MakeProcessData(bool withChanges)
{
    ::VST3::ProcessData data;
    data.processMode = ::VST3::kRealtime;
    data.symbolicSampleSize = ::VST3::kSample32;
    // FlushParameterChanges relies on this 0, while Process sets the length for each slice.
    data.numSamples = 0;
    data.numInputs = m_InputBusCount;
    data.numOutputs = m_OutputBusCount;
    data.inputs = m_InputBuses.empty() ? nullptr : m_InputBuses.data();
    data.outputs = m_OutputBuses.empty() ? nullptr : m_OutputBuses.data();
    // A null pointer tells the plug-in that no parameter changed.
    data.inputParameterChanges = withChanges ? m_pInputChanges : nullptr;
    data.outputParameterChanges = m_pOutputChanges;
    data.inputEvents = m_pInputEvents;
    data.outputEvents = m_pOutputEvents;
    // The plug-in gets the address of the member, so advancing the context between slices is seen
    // without building this structure again.
    data.processContext = &m_Context;
    return data;
}

void CVST3AudioProcessor::FlushParameterChanges(const DSP::CProcessBlock& block)
{
    ::VST3::ProcessData data = MakeProcessData(true);
    // The regular buses may still hold pointers into the streams of an earlier block, so the flush
    // hands over the buses without channels.
    data.inputs = m_FlushInputBuses.empty() ? nullptr : m_FlushInputBuses.data();
    data.outputs = m_FlushOutputBuses.empty() ? nullptr : m_FlushOutputBuses.data();
    // No output changes or events are taken from this call, so nothing has to be sent on or
    // cleared for them afterwards.
    data.outputParameterChanges = nullptr;
    data.outputEvents = nullptr;
    BuildVST3ProcessContext(m_Context, block.transport, m_SampleRate);
    m_pProcessor->process(data);
    m_pInputEvents->clear();
}

void CVST3AudioProcessor::MapChannels(const DSP::CProcessBlock& block, int samples)
{
    const int inputStreams = block.inputs ? block.inputs->GetCount() : 0;
    int channel = 0;
    for (std::vector<float*>& bus : m_InputPointers)
        for (float*& pointer : bus)
        {
            const DSP::IAudioStream* stream = nullptr;
            // A single input stream feeds every plug-in input: with a mono source and a stereo
            // plug-in, channel 1 reads stream 0 as well. With two or more streams, channels beyond
            // them get silence.
            if (channel < inputStreams)
                stream = &block.inputs->GetItem(channel);
            else if (inputStreams == 1)
                stream = &block.inputs->GetItem(0);
            // A stream is used directly only for its own channel, and only when contiguous and
            // long enough. A repeated mono stream goes through scratch, so each further channel
            // has a buffer of its own.
            if (channel < inputStreams && stream->GetData() && stream->GetStride() == 1 &&
                stream->GetSampleCount() >= samples)
                pointer = const_cast<float*>(stream->GetData());
            else
            {
                DSP::CDynamicAudioStream& scratch = m_Scratch[channel];
                if (scratch.m_Samples.GetCount() < samples)
                    scratch.m_Samples.Resize(samples, false);
                // Fetched after the possible resize, which can move the samples.
                pointer = scratch.GetWritableData();
                if (stream)
                    ReadVST3StreamSamples(*stream, pointer, samples);
                else
                    std::fill(pointer, pointer + samples, 0.0f);
            }
            ++channel;
        }

    const int outputStreams = block.outputs ? block.outputs->GetCount() : 0;
    channel = 0;
    for (std::vector<float*>& bus : m_OutputPointers)
        for (float*& pointer : bus)
        {
            pointer = nullptr;
            if (channel < outputStreams)
            {
                DSP::IAudioStream& stream = block.outputs->GetItem(channel);
                if (stream.GetStride() == 1 && stream.GetSampleCount() >= samples)
                    pointer = stream.GetWritableData();
            }
            // A missing, strided or short stream leaves the pointer null, as does one that gives
            // no writable data. CopyOutputsBack uses this mark to tell which channels still need
            // copying.
            m_OutputUsesScratch[channel] = pointer == nullptr;
            if (!pointer)
            {
                DSP::CDynamicAudioStream& scratch = m_Scratch[channel];
                // If the input channel of this number also uses the scratch stream, it has already
                // grown it to this size. No second resize happens then, and the input pointer
                // stays valid.
                if (scratch.m_Samples.GetCount() < samples)
                    scratch.m_Samples.Resize(samples, false);
                pointer = scratch.GetWritableData();
            }
            ++channel;
        }
}

void CVST3AudioProcessor::CleanOutputs(int samples)
{
    bool found = false;
    // The call stands before the || on purpose: the other way round, the first hit would
    // short-circuit and leave the remaining channels uncleaned.
    for (std::vector<float*>& bus : m_OutputPointers)
        for (float* pointer : bus)
            found = DSP::ZeroNonFiniteSamples(pointer, samples) || found;
    // The flag is only ever raised here; storing false for a good slice would wipe out an earlier
    // hit that TakeNonFiniteOutput has not read yet.
    if (found)
        m_NonFiniteOutput.store(true);
}

void CVST3AudioProcessor::SendOutputEvents(const DSP::CProcessBlock& block, int processed)
{
    if (block.midiOutput)
    {
        const int count = m_pOutputEvents->getEventCount();
        for (int i = 0; i < count; ++i)
        {
            ::VST3::Event event;
            MIDI::CMIDIEvent message;
            // Event offsets count from the start of the slice, so the number of samples already
            // processed goes along to the conversion.
            if (m_pOutputEvents->getEvent(i, event) == ::VST3::kResultOk &&
                ConvertVST3EventToMIDI(event, processed, message))
                block.midiOutput->SendEvent(message);
        }
    }
    // Cleared even without a MIDI output, otherwise events would pile up in the list from slice to
    // slice.
    m_pOutputEvents->clear();
}

void CVST3AudioProcessor::CopyOutputsBack(const DSP::CProcessBlock& block, int samples)
{
    const int outputStreams = block.outputs ? block.outputs->GetCount() : 0;
    for (int k = 0; k < outputStreams; ++k)
    {
        // A channel the plug-in wrote in place is done (no stream call).
        if (k < m_OutputChannelCount && !m_OutputUsesScratch[k])
            continue;
        DSP::IAudioStream& stream = block.outputs->GetItem(k);
        // A stream with stride 0 has one value for all samples, so its sample count sets no limit.
        const int count = stream.GetStride() == 0 ? samples : std::min(samples, stream.GetSampleCount());
        // Streams beyond the plug-in's channels repeat a mono output and are silent otherwise. The
        // repeat reads stream 0, which is complete by then because the loop starts with it.
        if (k < m_OutputChannelCount)
            DSP::CopyAudioStream(m_Scratch[k], stream, count);
        else if (m_OutputChannelCount == 1)
            DSP::CopyAudioStream(block.outputs->GetItem(0), stream, count);
        else
            DSP::ClearAudioStream(stream, count);
    }
}

void CVST3AudioProcessor::Process(const DSP::CProcessBlock& block)
{
    // A plug-in is called only between its set-up (Init) and its end (Detach).
    const int samples = block.samplesCount;
    if (!m_pProcessor || !m_Active || samples <= 0)
        return;
    // Called once per block and ahead of the bypass decision, because it marks the values as sent
    // and both paths below deliver them.
    const bool changes = CollectParameterChanges();
    const bool bypassed = m_Bypassed.load();
    // A plug-in with its own bypass parameter skips this branch and keeps processing while
    // bypassed, as it switches itself on receiving the value.
    if (m_BypassParameterIndex < 0)
    {
        // Within the capacity the delay only moves the read position in the history: the rings never grow here.
        m_BypassDelay.SetDelay(DSP::BypassDelayForLatency(GetLatency(), m_BypassDelayCapacity));
        if (bypassed)
        {
            m_BypassDelay.Process(block);
            // The plug-in gets no audio on this path, so pending changes need a call of their own
            // or they would be lost.
            if (changes)
                FlushParameterChanges(block);
            return;
        }
        // Keeping the history filled lets a switch to bypass continue with properly delayed input.
        // It is fed before the plug-in runs, whose output could overwrite the input if the host's
        // streams share memory.
        m_BypassDelay.Feed(block);
    }

    MapChannels(block, samples);
    // Slices of the set-up block size: the plug-in never gets more samples than it was told to expect.
    const int slice = samples <= m_SetupBlockSize ? samples : m_SetupBlockSize;
    ::VST3::ProcessData data = MakeProcessData(changes);
    BuildVST3ProcessContext(m_Context, block.transport, m_SampleRate);
    const int eventCount = block.midiInput ? std::min(block.midiInput->GetCount(), kVST3MaxBlockEvents) : 0;
    int nextEvent = 0;
    for (int processed = 0; processed < samples;)
    {
        // A block of 2500 samples with a slice of 1024 runs as 1024, 1024 and 452.
        const int count = std::min(samples - processed, slice);
        for (; nextEvent < eventCount; ++nextEvent)
        {
            const MIDI::IConstMIDIEvent& message = block.midiInput->GetItem(nextEvent);
            // The event time counts from the start of the block and is made relative to the slice.
            // With slices of 1024, time 1500.7 gives 1500 in the first slice, which is too late
            // for it, and 476 in the second.
            const double offset = std::trunc(message.GetTime()) - processed;
            // Written as a negated test so that a NaN time is dropped along with times before the
            // slice.
            if (!(offset >= 0.0))
                continue;
            // Leaves nextEvent on this event for the next slice. This expects events in time
            // order, since everything behind it waits too; times at or past the end of the block
            // are not sent.
            if (offset >= count)
                break;
            ::VST3::Event event;
            if (ConvertMIDIToVST3Event(message, static_cast<::VST3::int32>(offset), event))
                m_pInputEvents->addEvent(event);
        }
        data.numSamples = count;
        m_pProcessor->process(data);
        // Has to run before the pointers move on, because it cleans from where they stand.
        CleanOutputs(count);
        m_pInputEvents->clear();
        SendOutputEvents(block, processed);
        m_pOutputChanges->clear();
        // The bus structures refer to these arrays, so advancing the entries moves the plug-in to
        // the next slice. MapChannels sets them afresh for the next block.
        for (std::vector<float*>& bus : m_InputPointers)
            for (float*& pointer : bus)
                pointer += count;
        for (std::vector<float*>& bus : m_OutputPointers)
            for (float*& pointer : bus)
                pointer += count;
        AdvanceVST3ProcessContext(m_Context, count);
        processed += count;
    }
    // Copies whole channels from the start of the scratch streams, so the advanced pointers do not
    // matter here.
    CopyOutputsBack(block, samples);
}

void CVST3AudioProcessor::SetBypass(bool bypass)
{
    if (m_BypassParameterIndex >= 0 && m_pController)
    {
        // The slot carries the value to the audio side at the next block, while the controller is
        // told directly because IsBypassed reads the state back from it.
        const double value = bypass ? 1.0 : 0.0;
        m_Params.SetValueSlot(m_BypassParameterIndex, value);
        m_pController->setParamNormalized(m_Params.GetParameterId(m_BypassParameterIndex), value);
    }
    m_Bypassed.store(bypass);
}

bool CVST3AudioProcessor::IsBypassed() const
{
    // The controller is asked each time, so a bypass switched by the plug-in itself is noticed;
    // the cached flag is refreshed on the way, which is why it is mutable.
    if (m_BypassParameterIndex >= 0 && m_pController)
        m_Bypassed.store(m_pController->getParamNormalized(m_Params.GetParameterId(m_BypassParameterIndex)) > 0.5);
    return m_Bypassed.load();
}

const Plugin::IAudioProcessor::Parameters& CVST3AudioProcessor::GetParameters() const { return m_Params; }

Plugin::IAudioProcessor::Parameters& CVST3AudioProcessor::GetParameters() { return m_Params; }

void CVST3AudioProcessor::SetParameter(int index, double value)
{
    // The range test is needed because GetAdapter indexes without a check. It uses the count of
    // exposed parameters, which can be smaller than the number of value slots.
    if (index >= 0 && index < m_Params.GetCount())
        m_Params.GetAdapter(index).SetValueSilently(value);
}

void CVST3AudioProcessor::Detach()
{
    // Processing ends before deactivation, and the parameters let go of the controller before the
    // references are released. A second call finds null pointers and cleared flags and does not
    // reach the plug-in.
    Stop();
    if (m_Active && m_pComponent)
        m_pComponent->setActive(false);
    m_Active = false;
    m_Params.Detach();
    ReleaseVST3Reference(m_pProcessor);
    ReleaseVST3Reference(m_pComponent);
    ReleaseVST3Reference(m_pController);
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
