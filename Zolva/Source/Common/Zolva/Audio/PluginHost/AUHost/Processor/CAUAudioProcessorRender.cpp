/*
 * Carries one block of audio and MIDI through the hosted unit. Process takes the transport
 * snapshot and installs the MIDI target, then either answers from the bypass delay or sends the
 * MIDI, binds the streams, renders and copies back. Binding has to come first, because rendering
 * sees the block's audio through m_pInputList and m_OutputStarts, which BindInputs and BindOutputs
 * fill for the block. During AudioUnitRender the unit can call back for its input and to send
 * MIDI, with the processor as user data in both cases.
 */
#include <AudioUnit/HostTime.h>
#include <AudioUnit/MusicDevice.h>

#include <algorithm>
#include <cstring>

#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStream.h"
#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUAudioProcessor.h"

// The block path of CAUAudioProcessor and the callbacks the unit calls during a render (audio thread).

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

// The longest slice rendered when m_MaxFrames is 0. It has to agree with the slice size Init
// announces for an unknown block size, since a unit refuses a render longer than its announced
// maximum.
const int kAURenderSliceFrames = 1024;

} // namespace

void CAUAudioProcessor::ClearOutputs(const DSP::CProcessBlock& block)
{
    if (!block.outputs)
        return;
    for (int c = 0; c < block.outputs->GetCount(); ++c)
        DSP::ClearAudioStream(block.outputs->GetItem(c), block.samplesCount);
}

// Runs before the render, so that the events are already with the unit when it renders the frames
// they belong to.
void CAUAudioProcessor::SendMIDIInput(const DSP::CProcessBlock& block)
{
    if (!block.midiInput)
        return;
    for (int i = 0; i < block.midiInput->GetCount(); ++i)
    {
        const MIDI::IConstMIDIEvent& event = block.midiInput->GetItem(i);
        const unsigned char* data = event.GetData();
        const int size = event.GetSize();
        // The status byte is read below, so an event needs at least one byte.
        if (!data || size <= 0)
            continue;
        // 0xF0 starts a system exclusive message, which has its own call. That call takes no frame
        // offset, so the event's time is not passed on.
        if (data[0] == 0xF0)
        {
            // An event record holds four bytes at most, whatever its size says.
            MusicDeviceSysEx(m_Instance, data, static_cast<UInt32>(std::min(size, 4)));
            continue;
        }
        const double time = event.GetTime();
        // Converting a negative or too large double to UInt32 is undefined, so such times become
        // 0, and so does NaN because it fails both comparisons. A time of 12.7 gives frame 12.
        const UInt32 offset = time > 0.0 && time < 4294967295.0 ? static_cast<UInt32>(time) : 0u;
        // Data bytes the event does not have are sent as 0, as for a two-byte program change.
        MusicDeviceMIDIEvent(m_Instance, data[0], size > 1 ? data[1] : 0u, size > 2 ? data[2] : 0u, offset);
    }
}

void CAUAudioProcessor::RenderBusses(int frames)
{
    // Only an unknown block size needs slicing. A block of 2500 frames is then rendered as 1024,
    // 1024 and 452 frames.
    const bool sliced = m_MaxFrames == 0 && frames > kAURenderSliceFrames;
    const int sliceFrames = sliced ? kAURenderSliceFrames : frames;
    for (int done = 0; done < frames; done += sliceFrames)
    {
        const int slice = std::min(sliceFrames, frames - done);
        // Four bytes for each float sample, so a slice of 1024 frames is 4096 bytes per channel.
        const UInt32 bytes = static_cast<UInt32>(slice) * 4u;
        if (m_pInputList)
            for (UInt32 k = 0; k < m_pInputList->mNumberBuffers; ++k)
                m_pInputList->mBuffers[k].mDataByteSize = bytes;
        // Each list is filled again from the host's own count and channel starts before its render: what the unit
        // wrote into it last time (another count, other pointers or sizes) is never used.
        size_t channel = 0;
        // m_OutputStarts runs through the channels of all busses in order, and `channel` is where
        // the current bus begins. After a stereo bus 0, bus 1 starts at index 2.
        for (size_t b = 0; b < m_OutputLists.size(); ++b)
        {
            AudioBufferList* list = m_OutputLists[b];
            const UInt32 count = m_OutputListCounts[b];
            list->mNumberBuffers = count;
            for (UInt32 k = 0; k < count; ++k)
                list->mBuffers[k] = AudioBuffer{1, bytes, m_OutputStarts[channel + k] + done};
            // A failed render silences just this bus in this slice; the other busses and later
            // slices are still rendered.
            AudioUnitRenderActionFlags flags = 0;
            // A bus without channels has nothing to render.
            if (count > 0 && AudioUnitRender(m_Instance, &flags, &m_TimeStamp, static_cast<UInt32>(b),
                                             static_cast<UInt32>(slice), list) != noErr)
                for (UInt32 k = 0; k < count; ++k)
                    std::memset(m_OutputStarts[channel + k] + done, 0, bytes);
            list->mNumberBuffers = count;
            channel += count;
        }
        // Moved on only after the last bus, so that all busses of a slice are rendered with the
        // same time stamp.
        m_TimeStamp.mSampleTime += slice;
        if (!sliced)
            break;
        // The input render reads from the start of these buffers, so they move on with the slice.
        // The offset is in bytes, hence the char pointer. BindInputs sets the pointers anew for
        // the next block.
        if (m_pInputList)
            for (UInt32 k = 0; k < m_pInputList->mNumberBuffers; ++k)
                if (m_pInputList->mBuffers[k].mData)
                    m_pInputList->mBuffers[k].mData = static_cast<char*>(m_pInputList->mBuffers[k].mData) + bytes;
    }
}

void CAUAudioProcessor::ReplaceNonFinite(int frames)
{
    bool found = false;
    // The loop goes on after a find, because the call also does the cleaning and each channel
    // needs it.
    for (float* samples : m_OutputStarts)
        if (DSP::ZeroNonFiniteSamples(samples, frames))
            found = true;
    if (found)
        m_NonFiniteOutput.store(true);
}

// Buffer k of the input list takes stream k of the block, counted through all input busses.
void CAUAudioProcessor::BindInputs(const DSP::CProcessBlock& block)
{
    if (!m_pInputList)
        return;
    const int frames = block.samplesCount;
    const int inputStreams = block.inputs ? block.inputs->GetCount() : 0;
    for (UInt32 k = 0; k < m_pInputList->mNumberBuffers; ++k)
    {
        AudioBuffer& buffer = m_pInputList->mBuffers[k];
        DSP::CDynamicAudioStream& scratch = m_Scratch[k];
        if (static_cast<int>(k) < inputStreams)
        {
            const DSP::IAudioStream& stream = block.inputs->GetItem(static_cast<int>(k));
            // The const is cast away because AudioBuffer has no const pointer; InputRenderCallback
            // only reads through it.
            if (stream.GetData() && stream.GetStride() == 1)
                buffer.mData = const_cast<float*>(stream.GetData());
            else
            {
                scratch.m_Samples.Resize(frames, false);
                DSP::CopyAudioStream(stream, scratch, frames);
                buffer.mData = scratch.GetWritableData();
            }
        }
        else
        {
            scratch.m_Samples.Resize(frames, false);
            // With one input stream and two buffers, buffer 0 gets the stream and buffer 1 a copy
            // of it. With two streams and four buffers, buffers 2 and 3 get silence.
            if (inputStreams == 1)
                DSP::CopyAudioStream(block.inputs->GetItem(0), scratch, frames);
            else
                DSP::CopyAudioStream(DSP::CEmptyStream(frames), scratch, frames);
            // Writing through the pointer must not leave a stale silent flag behind.
            const bool silent = scratch.IsSilent();
            buffer.mData = scratch.GetWritableData();
            scratch.m_Silent = silent;
        }
        buffer.mDataByteSize = static_cast<UInt32>(frames) * 4u;
    }
}

void CAUAudioProcessor::BindOutputs(const DSP::CProcessBlock& block)
{
    const int frames = block.samplesCount;
    const int outputStreams = block.outputs ? block.outputs->GetCount() : 0;
    int c = 0;
    for (size_t b = 0; b < m_OutputLists.size(); ++b)
        for (UInt32 k = 0; k < m_OutputListCounts[b]; ++k, ++c)
        {
            float* data = nullptr;
            // A channel the block has no stream for still needs memory to render into. With four
            // unit channels and two block outputs, channels 2 and 3 go to scratch streams and are
            // dropped.
            if (c < outputStreams)
            {
                DSP::IAudioStream& stream = block.outputs->GetItem(c);
                if (stream.GetStride() == 1)
                    data = stream.GetWritableData();
            }
            if (!data)
            {
                DSP::CDynamicAudioStream& scratch = m_Scratch[static_cast<size_t>(c)];
                scratch.m_Samples.Resize(frames, false);
                data = scratch.GetWritableData();
            }
            m_OutputStarts[static_cast<size_t>(c)] = data;
        }
}

void CAUAudioProcessor::CopyBackOutputs(const DSP::CProcessBlock& block)
{
    const int outputStreams = block.outputs ? block.outputs->GetCount() : 0;
    // The configured outputs, counted when the buffers were prepared.
    const int outputs = static_cast<int>(m_OutputStarts.size());
    for (int s = 0; s < std::min(outputStreams, outputs); ++s)
    {
        DSP::IAudioStream& stream = block.outputs->GetItem(s);
        // Streams with stride 1 were rendered in place, so copying a scratch stream over them
        // would destroy the result.
        if (stream.GetStride() != 1)
            DSP::CopyAudioStream(m_Scratch[static_cast<size_t>(s)], stream, block.samplesCount);
    }
}

void CAUAudioProcessor::Process(const DSP::CProcessBlock& block)
{
    const int frames = block.samplesCount;
    if (!m_Ready || !m_Instance || frames <= 0)
    {
        // Returns before the MIDI target is installed, so what the unit has sent stays buffered
        // for a later block.
        ClearOutputs(block);
        return;
    }
    m_TimeStamp.mHostTime = AudioGetCurrentHostTime();
    // A block without a transport leaves the previous snapshot in force.
    if (block.transport)
        m_Transport.Capture(*block.transport);
    // The block's MIDI target, with what the unit sent since the last block first.
    const bool targetInstalled = m_MIDIOutput.Install(block.midiOutput);

    // Stays true for a unit with its own bypass, which is rendered even while bypassed.
    bool render = true;
    if (!m_BypassSupported)
    {
        // Within the capacity the delay only moves the read position in the history: the rings never grow here.
        m_Delay.SetDelay(DSP::BypassDelayForLatency(GetLatency(), m_DelayCapacity));
        // A block answered from the delay does not reach the unit: its MIDI is not sent and the
        // sample time stands still.
        if (m_Bypassed)
        {
            m_Delay.Process(block);
            render = false;
        }
        else
            m_Delay.Feed(block);
    }
    // Non-finite samples are replaced before the copy back, so that they do not pass from a
    // scratch stream into the block's outputs.
    if (render)
    {
        SendMIDIInput(block);
        BindInputs(block);
        BindOutputs(block);
        RenderBusses(frames);
        ReplaceNonFinite(frames);
        CopyBackOutputs(block);
    }
    // Needed on the bypass path too, or the unit's later MIDI would go to the target of a finished
    // block.
    m_MIDIOutput.Remove(targetInstalled);
}

OSStatus CAUAudioProcessor::InputRenderCallback(void* userData, AudioUnitRenderActionFlags* ioActionFlags,
                                                const AudioTimeStamp*, UInt32 bus, UInt32 frames,
                                                AudioBufferList* ioData)
{
    CAUAudioProcessor* processor = static_cast<CAUAudioProcessor*>(userData);
    const AudioBufferList* input = processor ? processor->m_pInputList : nullptr;
    if (!input || !ioData)
        return noErr;
    const std::vector<UInt32>& firsts = processor->m_InputBusFirstChannels;
    // An unknown bus gets the buffer count as its first channel, which fails the range test below
    // for each j and so yields silence.
    const UInt32 first = bus < firsts.size() ? firsts[bus] : input->mNumberBuffers;
    const UInt32 wanted = frames * 4u;
    for (UInt32 j = 0; j < ioData->mNumberBuffers; ++j)
    {
        AudioBuffer& target = ioData->mBuffers[j];
        if (!target.mData)
            continue;
        // Never more than the unit's own buffer says it holds: 512 frames want 2048 bytes, but a
        // buffer of 1024 bytes gets 1024.
        const UInt32 room = std::min(wanted, target.mDataByteSize);
        UInt32 copied = 0;
        if (first + j < input->mNumberBuffers)
        {
            const AudioBuffer& source = input->mBuffers[first + j];
            copied = source.mData ? std::min(room, source.mDataByteSize) : 0u;
            if (copied)
                std::memcpy(target.mData, source.mData, copied);
        }
        else if (ioActionFlags)
            *ioActionFlags |= kAudioUnitRenderAction_OutputIsSilence;
        // Whatever the source could not fill becomes zeros, also when the silence flag was set. A
        // source of 1808 bytes for 2048 wanted leaves 240 bytes to clear.
        if (copied < room)
            std::memset(static_cast<char*>(target.mData) + copied, 0, room - copied);
    }
    return noErr;
}

OSStatus CAUAudioProcessor::MIDIOutputCallback(void* userData, const AudioTimeStamp* timeStamp, UInt32,
                                               const MIDIPacketList* packets)
{
    CAUAudioProcessor* processor = static_cast<CAUAudioProcessor*>(userData);
    if (!processor)
        return -1;
    // The sample time of the render in progress is the reference: an event stamped 48100 during a
    // render at 48000 gets time 100.
    return processor->m_MIDIOutput.Receive(timeStamp, packets, processor->m_TimeStamp.mSampleTime);
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
