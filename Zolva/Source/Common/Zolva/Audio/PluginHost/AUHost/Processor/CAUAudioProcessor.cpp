/*
 * Runs one hosted Audio Unit: finds the channel layouts it can work with, sets it up for a sample
 * rate and block size, and closes it at the end. Construction derives the list of configurations
 * and registers the callbacks; Init then selects a configuration, writes rate, slice size and
 * stream formats to the stopped unit, starts it and rebuilds the buffers. The selected
 * configuration and the block size are the shared state that buffer preparation reads, so both
 * must be set before it runs. The processor owns the unit and closes it in the destructor.
 */
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUAudioProcessor.h"

#include <AudioUnit/HostTime.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdint>

#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

const int kAUDefaultSliceFrames = 1024;
// The most channel pairs the unit's capability list may hold (a 512-byte read).
const int kAUMaxChannelInfos = 512 / static_cast<int>(sizeof(AUChannelInfo));
// Bus counts above this are taken for a broken answer: a unit with more busses is not hosted.
const int kAUMaxBusCount = 64;

// Allocates only the list and its buffer headers: the data pointers start null, and freeing the
// list frees no samples. Room for at least one header is taken even for a bus with no channels.
// Byte sizes count 4 bytes per sample, so 512 frames give 2048, and an unknown block size gives
// 4096, which is 1024 frames.
AudioBufferList* NewAUBufferList(int buffers, int frames)
{
    AudioBufferList* list = static_cast<AudioBufferList*>(std::calloc(1, AudioBufferListSize(std::max(buffers, 1))));
    list->mNumberBuffers = static_cast<UInt32>(buffers);
    const UInt32 bytes = frames < 1 ? 4096u : static_cast<UInt32>(frames) * 4u;
    for (int i = 0; i < buffers; ++i)
        list->mBuffers[i] = AudioBuffer{1, bytes, nullptr};
    return list;
}

// Rounds to the nearest sample and keeps the result within int: 0.01 s at 44100 Hz is 441 samples.
// Very large times stop at 2147483647.
int AUSecondsToSamples(double seconds, double sampleRate)
{
    const double samples = seconds * sampleRate + 0.5;
    // Written as a negated comparison so that NaN lands here too; it then fails the test for being
    // positive and gives 0, while infinity gives the maximum.
    if (!(samples < 2147483647.0))
        return samples > 0.0 ? 2147483647 : 0;
    return samples > -2147483648.0 ? static_cast<int>(samples) : 0;
}

} // namespace

// With a null unit the object is still usable: it has no parameters, no configurations are
// derived, and buffers are prepared from the empty process info.
CAUAudioProcessor::CAUAudioProcessor(AudioUnit instance)
    : m_Instance(instance), m_Parameters(instance), m_pSelected(nullptr), m_SampleRate(44100.0), m_InputBusCount(0),
      m_OutputBusCount(0), m_Delay(1), m_DelayCapacity(0), m_pInputList(nullptr), m_MaxFrames(0), m_Started(false),
      m_Bypassed(false), m_Ready(false), m_BypassSupported(false), m_NonFiniteOutput(false)
{
    // Zeroing sets the sample time to 0; together with the host time taken now, both fields can be
    // flagged valid.
    std::memset(&m_TimeStamp, 0, sizeof(m_TimeStamp));
    m_TimeStamp.mHostTime = AudioGetCurrentHostTime();
    m_TimeStamp.mFlags = kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid;
    if (m_Instance)
        DeriveConfigurations();
    UInt32 size = 0;
    // False for a null unit, which is why the bypass methods can use m_Instance after testing this
    // flag alone.
    m_BypassSupported = m_Instance &&
                        AudioUnitGetPropertyInfo(m_Instance, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0,
                                                 &size, nullptr) == noErr &&
                        size != 0;
    // Done before the callbacks are registered, so the buffers exist by the time the unit is able
    // to call back.
    PrepareBuffers();
    if (!m_Instance)
        return;
    // The callbacks carry the address of this object, so it must stay where it is until the unit
    // is closed. Each input bus gets the same function and is told apart by its bus number.
    const AURenderCallbackStruct input = {&CAUAudioProcessor::InputRenderCallback, this};
    for (int bus = 0; bus < m_InputBusCount; ++bus)
        AudioUnitSetProperty(m_Instance, kAudioUnitProperty_SetRenderCallback, kAudioUnitScope_Input,
                             static_cast<AudioUnitElement>(bus), &input, sizeof(input));
    const AUMIDIOutputCallbackStruct midi = {&CAUAudioProcessor::MIDIOutputCallback, this};
    AudioUnitSetProperty(m_Instance, kAudioUnitProperty_MIDIOutputCallback, kAudioUnitScope_Global, 0, &midi,
                         sizeof(midi));
    const HostCallbackInfo host = m_Transport.GetHostCallbacks();
    AudioUnitSetProperty(m_Instance, kAudioUnitProperty_HostCallbacks, kAudioUnitScope_Global, 0, &host, sizeof(host));
}

CAUAudioProcessor::~CAUAudioProcessor()
{
    // The adapters hold the unit's handle, so they are detached while it is still open. Stop then
    // uninitialises the unit, and only after that is it closed.
    m_Parameters.Disconnect();
    if (m_Instance)
    {
        Stop();
        CloseComponent(m_Instance);
        m_Instance = nullptr;
    }
    FreeBufferLists();
}

// A failed or empty read counts as one bus, and an answer of 200 comes back as 64.
int CAUAudioProcessor::ReadBusCount(AudioUnitScope scope) const
{
    UInt32 count = 0;
    UInt32 size = sizeof(count);
    if (AudioUnitGetProperty(m_Instance, kAudioUnitProperty_ElementCount, scope, 0, &count, &size) != noErr ||
        size == 0)
        return 1;
    return static_cast<int>(std::min<UInt32>(count, kAUMaxBusCount));
}

// Lays equal busses end to end in one flat channel numbering: two busses of 2 channels start at
// channels 0 and 2. A side with no channels loses its busses as well, so no bus of zero width is
// listed.
void CAUAudioProcessor::AddConfiguration(int inputBusses, int inputChannels, int outputBusses, int outputChannels)
{
    if (inputChannels == 0)
        inputBusses = 0;
    if (outputChannels == 0)
        outputBusses = 0;
    std::vector<DSP::CBusInfo> inputs, outputs;
    for (int k = 0; k < inputBusses; ++k)
        inputs.emplace_back("", k * inputChannels, inputChannels);
    for (int k = 0; k < outputBusses; ++k)
        outputs.emplace_back("", k * outputChannels, outputChannels);
    AppendConfiguration(inputs, outputs);
}

void CAUAudioProcessor::AppendConfiguration(const std::vector<DSP::CBusInfo>& inputs,
                                            const std::vector<DSP::CBusInfo>& outputs)
{
    // Works directly on the list inside m_ProcessInfo. Totals derived from it are brought up to
    // date later, by the two update calls at the end of DeriveConfigurations.
    auto& list = m_ProcessInfo.GetIOConfigurations().GetVector();
    const int index = list.GetCount();
    list.Resize(index + 1, false);
    list[index] = DSP::CIOConfiguration(static_cast<int>(inputs.size()), static_cast<int>(outputs.size()),
                                        inputs.empty() ? nullptr : inputs.data(),
                                        outputs.empty() ? nullptr : outputs.data(), nullptr);
}

// Offers the pair for each number of busses the unit could use on either side: with 2 input busses
// and 1 output bus it adds 1 in with 1 out, then 2 in with 1 out.
void CAUAudioProcessor::AddChannelPair(int inputChannels, int outputChannels)
{
    // At least one round is needed even for a side without busses, as on an instrument with no
    // input; the call below then passes 0 busses for that side.
    const int inputCombinations = std::max(1, m_InputBusCount);
    const int outputCombinations = std::max(1, m_OutputBusCount);
    for (int i = 0; i < inputCombinations; ++i)
        for (int j = 0; j < outputCombinations; ++j)
            AddConfiguration(m_InputBusCount == 0 ? 0 : i + 1, inputChannels, m_OutputBusCount == 0 ? 0 : j + 1,
                             outputChannels);
}

// Fills the configuration list in one of two ways: from the unit's capability pairs, or, when it
// publishes none, from the formats its busses have now. The bus counts come first because both
// ways and AddChannelPair loop over them.
void CAUAudioProcessor::DeriveConfigurations()
{
    m_InputBusCount = ReadBusCount(kAudioUnitScope_Input);
    m_OutputBusCount = ReadBusCount(kAudioUnitScope_Output);
    AUChannelInfo infos[kAUMaxChannelInfos];
    // On return this holds the number of bytes really written, from which the number of pairs is
    // computed.
    UInt32 size = sizeof(infos);
    const bool haveInfos = AudioUnitGetProperty(m_Instance, kAudioUnitProperty_SupportedNumChannels,
                                                kAudioUnitScope_Global, 0, infos, &size) == noErr &&
                           size != 0;
    if (!haveInfos)
    {
        // Without capabilities: the current stream format of every bus, one configuration per bus combination.
        std::vector<int> inputChannels, outputChannels;
        for (int pass = 0; pass < 2; ++pass)
        {
            const AudioUnitScope scope = pass == 0 ? kAudioUnitScope_Input : kAudioUnitScope_Output;
            std::vector<int>& channels = pass == 0 ? inputChannels : outputChannels;
            for (int bus = 0; bus < (pass == 0 ? m_InputBusCount : m_OutputBusCount); ++bus)
            {
                AudioStreamBasicDescription format;
                UInt32 formatSize = sizeof(format);
                // One unreadable bus format ends the derivation before any configuration has been
                // added.
                if (AudioUnitGetProperty(m_Instance, kAudioUnitProperty_StreamFormat, scope,
                                         static_cast<AudioUnitElement>(bus), &format, &formatSize) != noErr)
                    return;
                channels.push_back(static_cast<int>(std::min<UInt32>(format.mChannelsPerFrame, 64)));
            }
        }
        for (int i = 0; i < std::max(1, m_InputBusCount); ++i)
            for (int j = 0; j < std::max(1, m_OutputBusCount); ++j)
            {
                const int inputBusses = m_InputBusCount == 0 ? 0 : i + 1;
                const int outputBusses = m_OutputBusCount == 0 ? 0 : j + 1;
                std::vector<DSP::CBusInfo> inputs, outputs;
                // Bus widths may differ here, so the first channel is a running sum: widths of 2,
                // 1 and 2 start at 0, 2 and 3.
                int first = 0;
                for (int k = 0; k < inputBusses; ++k)
                {
                    inputs.emplace_back("", first, inputChannels[static_cast<size_t>(k)]);
                    first += inputChannels[static_cast<size_t>(k)];
                }
                first = 0;
                for (int k = 0; k < outputBusses; ++k)
                {
                    outputs.emplace_back("", first, outputChannels[static_cast<size_t>(k)]);
                    first += outputChannels[static_cast<size_t>(k)];
                }
                AppendConfiguration(inputs, outputs);
            }
    }
    else
    {
        const int count = static_cast<int>(size / sizeof(AUChannelInfo));
        // Starting from 0 means only negative entries can lower these, so they show which
        // wildcards appear anywhere in the list. The two sides are tracked separately and may come
        // from different entries.
        int smallestInput = 0, smallestOutput = 0;
        for (int e = 0; e < count; ++e)
        {
            smallestInput = std::min<int>(smallestInput, infos[e].inChannels);
            smallestOutput = std::min<int>(smallestOutput, infos[e].outChannels);
        }
        const bool anyToAny = (smallestInput == -1 && smallestOutput == -1) ||
                              (smallestInput == -2 && smallestOutput == -1) ||
                              (smallestInput == -1 && smallestOutput == -2);
        if (anyToAny)
        {
            // A wildcard has no upper limit, so equal input and output counts from 1 to 8 are
            // offered for each bus combination.
            for (int i = 0; i < std::max(1, m_InputBusCount); ++i)
                for (int j = 0; j < std::max(1, m_OutputBusCount); ++j)
                    for (int n = 1; n <= 8; ++n)
                        AddConfiguration(m_InputBusCount == 0 ? 0 : i + 1, n, m_OutputBusCount == 0 ? 0 : j + 1, n);
            for (int e = 0; e < count; ++e)
            {
                const int in = infos[e].inChannels, out = infos[e].outChannels;
                // Adds the explicit pairs that the loop above did not produce: 1 in with 2 out is
                // added, while 2 in with 2 out is already listed and is skipped.
                if (in >= 0 && out >= 0 && !(in == out && in >= 1 && in <= 8))
                    AddChannelPair(in, out);
            }
        }
        else
            for (int e = 0; e < count; ++e)
            {
                const int in = infos[e].inChannels, out = infos[e].outChannels;
                if (in >= 0 && out >= 0)
                    AddChannelPair(in, out);
                else if (in <= 0 && out <= 0)
                    for (int a = 0; a <= -in; ++a)
                        for (int b = 0; b <= -out; ++b)
                            AddChannelPair(a, b);
            }
    }
    // Run after the last configuration has been appended, since both refresh what m_ProcessInfo
    // derives from the list.
    m_ProcessInfo.UpdateBusses();
    m_ProcessInfo.UpdateChannelCounts();
}

void CAUAudioProcessor::FreeBufferLists()
{
    std::free(m_pInputList);
    m_pInputList = nullptr;
    for (AudioBufferList* list : m_OutputLists)
        std::free(list);
    m_OutputLists.clear();
    m_OutputListCounts.clear();
}

// Rebuilds what depends on the current configuration, the block size or the latency. It allocates
// and frees, so it must not run while the unit is rendering; here it is called from the
// constructor and at the end of Init.
void CAUAudioProcessor::PrepareBuffers()
{
    const DSP::IIOConfiguration& configuration = GetCurrentIOConfiguration();
    const int inputs = configuration.GetInputs().GetCount();
    const int outputs = configuration.GetOutputs().GetCount();
    const int have = m_pInputList ? static_cast<int>(m_pInputList->mNumberBuffers) : 0;
    if (have != inputs || (!m_pInputList && inputs > 0))
    {
        std::free(m_pInputList);
        m_pInputList = inputs > 0 ? NewAUBufferList(inputs, m_MaxFrames) : nullptr;
    }
    for (AudioBufferList* list : m_OutputLists)
        std::free(list);
    m_OutputLists.clear();
    m_OutputListCounts.clear();
    const Containers::IConstVector<DSP::IBusInfo>& busses = configuration.GetOutputBusses();
    int busChannels = 0;
    // One list per output bus, even for a bus without channels, so the bus number indexes both
    // vectors directly. The channel count is stored a second time apart from the list, so it
    // remains known if the list's own mNumberBuffers is changed.
    for (int b = 0; b < busses.GetCount(); ++b)
    {
        const int channels = std::max(0, busses.GetItem(b).GetChannelCount());
        m_OutputLists.push_back(NewAUBufferList(channels, m_MaxFrames));
        m_OutputListCounts.push_back(static_cast<UInt32>(channels));
        busChannels += channels;
    }
    // Every channel of every output list has its scratch stream and its start, whatever the counts say.
    const int scratchCount = std::max(std::max(inputs, outputs), busChannels);
    // m_MaxFrames is 0 before the first Init or for an unspecified block size; the streams then
    // get the default of 1024 frames.
    const int frames = m_MaxFrames > 0 ? m_MaxFrames : kAUDefaultSliceFrames;
    m_Scratch.resize(static_cast<size_t>(scratchCount));
    for (DSP::CDynamicAudioStream& stream : m_Scratch)
        stream.m_Samples.Reserve(frames);
    m_OutputStarts.assign(static_cast<size_t>(std::max(outputs, busChannels)), nullptr);
    const Containers::IConstVector<DSP::IBusInfo>& inputBusses = configuration.GetInputBusses();
    m_InputBusFirstChannels.resize(static_cast<size_t>(inputBusses.GetCount()));
    // Keeps the flat number of each input bus's first channel, so a channel within a bus can be
    // turned into its place among all inputs.
    for (int b = 0; b < inputBusses.GetCount(); ++b)
        m_InputBusFirstChannels[static_cast<size_t>(b)] = static_cast<UInt32>(inputBusses.GetItem(b).GetFirstChannel());
    // Rings sized here, off the audio thread, for the current latency and at least DSP::kBypassDelayFrames.
    m_DelayCapacity = DSP::ConfigureBypassDelay(m_Delay, GetLatency(), std::min(inputs, outputs));
}

const DSP::IProcessInfo& CAUAudioProcessor::GetProcessInfo() const { return m_ProcessInfo; }

// With nothing selected, the process info itself serves as the configuration. The returned
// reference may point into its list, so it must not be kept across an Init.
const DSP::IIOConfiguration& CAUAudioProcessor::GetCurrentIOConfiguration() const
{
    if (m_pSelected)
        return *m_pSelected;
    return m_ProcessInfo;
}

// A missing unit and a failed read both give 0, so callers need no error path. A failed call may
// have written to the variable, hence the explicit reset.
Float64 CAUAudioProcessor::ReadGlobalSeconds(AudioUnitPropertyID property) const
{
    Float64 seconds = 0.0;
    UInt32 size = sizeof(seconds);
    if (!m_Instance ||
        AudioUnitGetProperty(m_Instance, property, kAudioUnitScope_Global, 0, &seconds, &size) != noErr)
        seconds = 0.0;
    return seconds;
}

int CAUAudioProcessor::GetTailLength() const
{
    const Float64 seconds = ReadGlobalSeconds(kAudioUnitProperty_TailTime);
    // A negative time is passed on as -1 and not converted to a sample count.
    if (seconds < 0.0)
        return -1;
    return AUSecondsToSamples(seconds, m_SampleRate);
}

int CAUAudioProcessor::GetAnnouncedLatency() const
{
    // A negative answer from the unit is raised to 0, so a latency is never below zero here.
    return std::max(0, AUSecondsToSamples(ReadGlobalSeconds(kAudioUnitProperty_Latency), m_SampleRate));
}

int CAUAudioProcessor::GetLatency() const { return DSP::HoldBypassLatency(GetAnnouncedLatency(), m_SampleRate); }

// The order matters: the unit is stopped first because rate, slice size and stream formats are to
// be set while it is uninitialised, and it is started only once they are all in place. Calling it
// again repeats the whole cycle with the new settings.
void CAUAudioProcessor::Init(double sampleRate, const DSP::CFilterInitParams& config)
{
    Stop();
    // Assumed ready until a step fails: a null unit, a stream format refused as unsupported or a
    // failed initialisation each clears it.
    m_Ready = true;
    m_SampleRate = sampleRate;
    m_Transport.SetSampleRate(sampleRate);
    if (m_Instance)
        for (int pass = 0; pass < 2; ++pass)
        {
            const AudioUnitScope scope = pass == 0 ? kAudioUnitScope_Input : kAudioUnitScope_Output;
            for (int bus = 0; bus < (pass == 0 ? m_InputBusCount : m_OutputBusCount); ++bus)
            {
                Float64 rate = 0.0;
                UInt32 size = sizeof(rate);
                const OSStatus read = AudioUnitGetProperty(m_Instance, kAudioUnitProperty_SampleRate, scope,
                                                           static_cast<AudioUnitElement>(bus), &rate, &size);
                // Written only when the rate differs or could not be read, which spares the unit a
                // needless change.
                if (read != noErr || rate != sampleRate)
                    AudioUnitSetProperty(m_Instance, kAudioUnitProperty_SampleRate, scope,
                                         static_cast<AudioUnitElement>(bus), &sampleRate, sizeof(sampleRate));
            }
        }
    // An unspecified block size stays 0 in m_MaxFrames, while the unit is told 1024 frames. The
    // buffer code turns that 0 into the same 1024 frames, so both sides agree.
    m_MaxFrames = std::max(0, config.maxBlockSize);
    const UInt32 frames = config.maxBlockSize < 1 ? kAUDefaultSliceFrames : static_cast<UInt32>(config.maxBlockSize);
    if (m_Instance)
        AudioUnitSetProperty(m_Instance, kAudioUnitProperty_MaximumFramesPerSlice, kAudioUnitScope_Global, 0, &frames,
                             sizeof(frames));
    for (DSP::CDynamicAudioStream& stream : m_Scratch)
        stream.m_Samples.Resize(static_cast<int>(frames), false);
    // Cleared first, so an index outside the list means no selection, not the one from the
    // previous Init. The pointer refers into the list and is not a copy, so the list must not be
    // resized while it is in use.
    m_pSelected = nullptr;
    const int configurations = m_ProcessInfo.GetIOConfigurations().GetCount();
    if (config.ioConfigurationIndex >= 0 && config.ioConfigurationIndex < configurations)
        m_pSelected = &m_ProcessInfo.GetIOConfigurations().GetVector()[config.ioConfigurationIndex];
    if (m_Instance)
    {
        AudioStreamBasicDescription format;
        std::memset(&format, 0, sizeof(format));
        format.mSampleRate = sampleRate;
        format.mFormatID = kAudioFormatLinearPCM;
        // Non-interleaved float means each channel has its own buffer, so the byte sizes here
        // describe a single channel: 4 bytes per frame however many channels the bus has.
        format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
        format.mBytesPerPacket = 4;
        format.mFramesPerPacket = 1;
        format.mBytesPerFrame = 4;
        format.mBitsPerChannel = 32;
        // Must come after the selection above, since it decides which busses and widths are
        // written to the unit.
        const DSP::IIOConfiguration& configuration = GetCurrentIOConfiguration();
        for (int pass = 0; pass < 2; ++pass)
        {
            const AudioUnitScope scope = pass == 0 ? kAudioUnitScope_Input : kAudioUnitScope_Output;
            const Containers::IConstVector<DSP::IBusInfo>& busses =
                pass == 0 ? configuration.GetInputBusses() : configuration.GetOutputBusses();
            for (int bus = 0; bus < busses.GetCount(); ++bus)
            {
                // The one field that changes from bus to bus; the rest of the format is shared by
                // inputs and outputs.
                format.mChannelsPerFrame = static_cast<UInt32>(busses.GetItem(bus).GetChannelCount());
                if (AudioUnitSetProperty(m_Instance, kAudioUnitProperty_StreamFormat, scope,
                                         static_cast<AudioUnitElement>(bus), &format, sizeof(format)) ==
                    kAudioUnitErr_FormatNotSupported)
                    m_Ready = false;
            }
        }
    }
    else
        m_Ready = false;
    Start();
    // The latency is read again after the start, so the report reflects the unit in its new setup.
    PluginHost::ReportHeldHostedLatency("Audio Unit", GetAnnouncedLatency(), m_SampleRate);
    // Comes last because it needs the chosen configuration, the block size and the latency, which
    // the steps above may all have changed.
    PrepareBuffers();
}

// Does nothing when already started. The flag is set even if the unit is null or fails to
// initialise, so that a later Stop still does its part and the next Init can try again.
void CAUAudioProcessor::Start()
{
    if (m_Started)
        return;
    m_Started = true;
    if (!m_Instance)
        return;
    if (AudioUnitInitialize(m_Instance) != noErr)
        m_Ready = false;
    // Clears the unit's leftover state, first globally and then bus by bus, so that nothing from
    // an earlier run is heard.
    AudioUnitReset(m_Instance, kAudioUnitScope_Global, 0);
    for (int bus = 0; bus < m_InputBusCount; ++bus)
        AudioUnitReset(m_Instance, kAudioUnitScope_Input, static_cast<AudioUnitElement>(bus));
    for (int bus = 0; bus < m_OutputBusCount; ++bus)
        AudioUnitReset(m_Instance, kAudioUnitScope_Output, static_cast<AudioUnitElement>(bus));
}

void CAUAudioProcessor::Reset() {}

// Returns at once if not started, so Init and the destructor can call it without checking the
// state, and the unit is uninitialised at most once per start.
void CAUAudioProcessor::Stop()
{
    if (!m_Started)
        return;
    m_Started = false;
    if (m_Instance)
        AudioUnitUninitialize(m_Instance);
}

void CAUAudioProcessor::SetBypass(bool bypass)
{
    if (m_BypassSupported)
    {
        const UInt32 value = bypass ? 1 : 0;
        AudioUnitSetProperty(m_Instance, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &value,
                             sizeof(value));
    }
    // Remembered whether or not the unit has a bypass of its own, because IsBypassed falls back on
    // it when the unit cannot be asked.
    m_Bypassed = bypass;
}

// The unit's own answer comes first, so a bypass switched inside the unit is seen too. The stored
// flag counts only when the unit has no such property or the read fails or returns nothing.
bool CAUAudioProcessor::IsBypassed() const
{
    if (m_BypassSupported)
    {
        UInt32 value = 0;
        UInt32 size = sizeof(value);
        if (AudioUnitGetProperty(m_Instance, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &value,
                                 &size) == noErr &&
            size != 0)
            return value != 0;
    }
    return m_Bypassed;
}

const Plugin::IAudioProcessor::Parameters& CAUAudioProcessor::GetParameters() const { return m_Parameters; }

Plugin::IAudioProcessor::Parameters& CAUAudioProcessor::GetParameters() { return m_Parameters; }

void CAUAudioProcessor::SetParameter(int index, double value)
{
    // GetItem does not check its index, so an index out of range is dropped here without effect.
    if (index < 0 || index >= m_Parameters.GetCount())
        return;
    m_Parameters.GetItem(index).SetValue(value);
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
