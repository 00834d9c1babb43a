#include <AudioUnit/HostTime.h>
#include <AudioUnit/MusicDevice.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStream.h"
#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUAudioProcessor.h"

// The block path of CAUAudioProcessor and the callbacks the unit calls during a render (audio thread).

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

const int kAURenderSliceFrames = 1024;

} // namespace

void CAUAudioProcessor::LockMIDISpinning()
{
    while (!m_MIDILock.TryLock())
    {
    }
}

void CAUAudioProcessor::ClearOutputs(const DSP::CProcessBlock& block)
{
    if (!block.outputs)
        return;
    for (int c = 0; c < block.outputs->GetCount(); ++c)
        DSP::ClearAudioStream(block.outputs->GetItem(c), block.samplesCount);
}

void CAUAudioProcessor::SendMIDIInput(const DSP::CProcessBlock& block)
{
    if (!block.midiInput)
        return;
    for (int i = 0; i < block.midiInput->GetCount(); ++i)
    {
        const MIDI::IConstMIDIEvent& event = block.midiInput->GetItem(i);
        const unsigned char* data = event.GetData();
        const int size = event.GetSize();
        if (!data || size <= 0)
            continue;
        if (data[0] == 0xF0)
        {
            // An event record holds four bytes at most, whatever its size says.
            MusicDeviceSysEx(m_Instance, data, static_cast<UInt32>(std::min(size, 4)));
            continue;
        }
        const double time = event.GetTime();
        const UInt32 offset = time > 0.0 && time < 4294967295.0 ? static_cast<UInt32>(time) : 0u;
        MusicDeviceMIDIEvent(m_Instance, data[0], size > 1 ? data[1] : 0u, size > 2 ? data[2] : 0u, offset);
    }
}

void CAUAudioProcessor::RenderBusses(int frames)
{
    const bool sliced = m_MaxFrames == 0 && frames > kAURenderSliceFrames;
    const int sliceFrames = sliced ? kAURenderSliceFrames : frames;
    for (int done = 0; done < frames; done += sliceFrames)
    {
        const int slice = std::min(sliceFrames, frames - done);
        const UInt32 bytes = static_cast<UInt32>(slice) * 4u;
        if (m_pInputList)
            for (UInt32 k = 0; k < m_pInputList->mNumberBuffers; ++k)
                m_pInputList->mBuffers[k].mDataByteSize = bytes;
        // Each list is filled again from the host's own count and channel starts before its render: what the unit
        // wrote into it last time (another count, other pointers or sizes) is never used.
        size_t channel = 0;
        for (size_t b = 0; b < m_OutputLists.size(); ++b)
        {
            AudioBufferList* list = m_OutputLists[b];
            const UInt32 count = m_OutputListCounts[b];
            list->mNumberBuffers = count;
            for (UInt32 k = 0; k < count; ++k)
                list->mBuffers[k] = AudioBuffer{1, bytes, m_OutputStarts[channel + k] + done};
            AudioUnitRenderActionFlags flags = 0;
            // A bus without channels has nothing to render.
            if (count > 0 && AudioUnitRender(m_Instance, &flags, &m_TimeStamp, static_cast<UInt32>(b),
                                             static_cast<UInt32>(slice), list) != noErr)
                for (UInt32 k = 0; k < count; ++k)
                    std::memset(m_OutputStarts[channel + k] + done, 0, bytes);
            list->mNumberBuffers = count;
            channel += count;
        }
        m_TimeStamp.mSampleTime += slice;
        if (!sliced)
            break;
        if (m_pInputList)
            for (UInt32 k = 0; k < m_pInputList->mNumberBuffers; ++k)
                if (m_pInputList->mBuffers[k].mData)
                    m_pInputList->mBuffers[k].mData = static_cast<char*>(m_pInputList->mBuffers[k].mData) + bytes;
    }
}

void CAUAudioProcessor::ReplaceNonFinite(int frames)
{
    bool found = false;
    for (float* samples : m_OutputStarts)
        if (DSP::ZeroNonFiniteSamples(samples, frames))
            found = true;
    if (found)
        m_NonFiniteOutput.store(true);
}

void CAUAudioProcessor::Process(const DSP::CProcessBlock& block)
{
    const int frames = block.samplesCount;
    if (!m_Ready || !m_Instance || frames <= 0)
    {
        ClearOutputs(block);
        return;
    }
    m_TimeStamp.mHostTime = AudioGetCurrentHostTime();
    if (const DSP::ITransportInfo* transport = block.transport)
    {
        m_Transport.tempo = transport->GetTempo();
        m_Transport.numerator = static_cast<uint32_t>(transport->GetTimeSignatureNumerator());
        m_Transport.denominator = transport->GetTimeSignatureDenominator();
        m_Transport.playing = transport->IsPlaying();
        m_Transport.looping = transport->IsLooping();
        m_Transport.positionInSamples = static_cast<double>(transport->GetPositionInSamples());
        m_Transport.positionInQuarterNotes = transport->GetPositionInQuarterNotes();
        m_Transport.barStart = transport->GetBarStartInQuarterNotes();
        m_Transport.loopStart = transport->GetLoopStartInQuarterNotes();
        m_Transport.loopEnd = transport->GetLoopEndInQuarterNotes();
    }
    // The block's MIDI target, with what the unit sent since the last block first. A sender walking its packets on
    // another thread right now keeps the target out for this block (its MIDI waits in the buffer for the next).
    // Without a target now or before, there is nothing to install and nothing to hand over: no lock is taken.
    bool targetInstalled = false;
    if ((block.midiOutput || m_pMIDITarget) && m_MIDILock.TryLock())
    {
        m_pMIDITarget = block.midiOutput;
        if (m_pMIDITarget && m_MIDIBuffer.GetEvents().GetCount() > 0)
        {
            m_pMIDITarget->SendEvents(m_MIDIBuffer.GetEvents());
            m_MIDIBuffer.Clear();
        }
        targetInstalled = true;
        m_MIDILock.Unlock();
    }

    bool render = true;
    if (!m_BypassSupported)
    {
        // Within the capacity the delay only moves the read position in the history: the rings never grow here.
        m_Delay.SetDelay(DSP::BypassDelayForLatency(GetLatency(), m_DelayCapacity));
        if (m_Bypassed)
        {
            m_Delay.Process(block);
            render = false;
        }
        else
            m_Delay.Feed(block);
    }
    if (render)
    {
        SendMIDIInput(block);
        const UInt32 bytes = static_cast<UInt32>(frames) * 4u;
        const int inputStreams = block.inputs ? block.inputs->GetCount() : 0;
        if (m_pInputList)
            for (UInt32 k = 0; k < m_pInputList->mNumberBuffers; ++k)
            {
                AudioBuffer& buffer = m_pInputList->mBuffers[k];
                DSP::CDynamicAudioStream& scratch = m_Scratch[k];
                if (static_cast<int>(k) < inputStreams)
                {
                    const DSP::IAudioStream& stream = block.inputs->GetItem(static_cast<int>(k));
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
                    if (inputStreams == 1)
                        DSP::CopyAudioStream(block.inputs->GetItem(0), scratch, frames);
                    else
                        DSP::CopyAudioStream(DSP::CEmptyStream(frames), scratch, frames);
                    // Writing through the pointer must not leave a stale silent flag behind.
                    const bool silent = scratch.IsSilent();
                    buffer.mData = scratch.GetWritableData();
                    scratch.m_Silent = silent;
                }
                buffer.mDataByteSize = bytes;
            }
        const int outputStreams = block.outputs ? block.outputs->GetCount() : 0;
        int c = 0;
        for (size_t b = 0; b < m_OutputLists.size(); ++b)
            for (UInt32 k = 0; k < m_OutputListCounts[b]; ++k, ++c)
            {
                float* data = nullptr;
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
        RenderBusses(frames);
        ReplaceNonFinite(frames);
        // The configured outputs, counted when the buffers were prepared.
        const int outputs = static_cast<int>(m_OutputStarts.size());
        for (int s = 0; s < std::min(outputStreams, outputs); ++s)
        {
            DSP::IAudioStream& stream = block.outputs->GetItem(s);
            if (stream.GetStride() != 1)
                DSP::CopyAudioStream(m_Scratch[static_cast<size_t>(s)], stream, frames);
        }
    }
    if (targetInstalled && m_pMIDITarget)
    {
        LockMIDISpinning();
        m_pMIDITarget = nullptr;
        m_MIDILock.Unlock();
    }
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
    const UInt32 first = bus < firsts.size() ? firsts[bus] : input->mNumberBuffers;
    const UInt32 wanted = frames * 4u;
    for (UInt32 j = 0; j < ioData->mNumberBuffers; ++j)
    {
        AudioBuffer& target = ioData->mBuffers[j];
        if (!target.mData)
            continue;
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
        if (copied < room)
            std::memset(static_cast<char*>(target.mData) + copied, 0, room - copied);
    }
    return noErr;
}

OSStatus CAUAudioProcessor::MIDIOutputCallback(void* userData, const AudioTimeStamp* timeStamp, UInt32,
                                               const MIDIPacketList* packets)
{
    CAUAudioProcessor* processor = static_cast<CAUAudioProcessor*>(userData);
    if (!processor || !packets || packets->numPackets == 0)
        return -1;
    processor->LockMIDISpinning();
    MIDI::IMIDITarget& target =
        processor->m_pMIDITarget ? *processor->m_pMIDITarget : static_cast<MIDI::IMIDITarget&>(processor->m_MIDIBuffer);
    const MIDIPacket* packet = &packets->packet[0];
    for (UInt32 i = 0; i < packets->numPackets; ++i, packet = MIDIPacketNext(packet))
    {
        const UInt16 length = packet->length;
        if (length == 0)
            continue;
        MIDI::CMIDIEvent event;
        const int count = std::min<int>(length, 4);
        std::memcpy(event.GetData(), packet->data, static_cast<size_t>(count));
        event.SetSize(count);
        double time = static_cast<double>(packet->timeStamp);
        if (timeStamp && (timeStamp->mFlags & kAudioTimeStampSampleTimeValid))
            time = timeStamp->mSampleTime - processor->m_TimeStamp.mSampleTime;
        event.SetTime(time);
        target.SendEvent(event);
    }
    processor->m_MIDILock.Unlock();
    return noErr;
}

OSStatus CAUAudioProcessor::BeatAndTempoCallback(void* userData, Float64* currentBeat, Float64* currentTempo)
{
    const CAUAudioProcessor* processor = static_cast<const CAUAudioProcessor*>(userData);
    if (currentBeat)
        *currentBeat = processor->m_Transport.positionInQuarterNotes;
    if (currentTempo)
        *currentTempo = processor->m_Transport.tempo;
    return noErr;
}

OSStatus CAUAudioProcessor::MusicalTimeLocationCallback(void* userData, UInt32* deltaSampleOffsetToNextBeat,
                                                        Float32* numerator, UInt32* denominator,
                                                        Float64* currentMeasureDownBeat)
{
    const CAUAudioProcessor* processor = static_cast<const CAUAudioProcessor*>(userData);
    const TransportSnapshot& transport = processor->m_Transport;
    if (deltaSampleOffsetToNextBeat)
    {
        UInt32 samples = 0;
        if (transport.tempo != 0.0)
        {
            const double position = transport.positionInQuarterNotes;
            const double offset = (std::ceil(position) - position) * 60.0 * processor->m_SampleRate / transport.tempo;
            samples = offset > 0.0 && offset < 4294967295.0 ? static_cast<UInt32>(offset) : 0u;
        }
        *deltaSampleOffsetToNextBeat = samples;
    }
    if (numerator)
        *numerator = static_cast<Float32>(transport.numerator);
    if (denominator)
        *denominator = static_cast<UInt32>(transport.denominator);
    if (currentMeasureDownBeat)
        *currentMeasureDownBeat = transport.barStart;
    return noErr;
}

OSStatus CAUAudioProcessor::TransportStateCallback(void* userData, Boolean* isPlaying, Boolean* transportStateChanged,
                                                   Float64* currentSampleInTimeLine, Boolean* isCycling,
                                                   Float64* cycleStartBeat, Float64* cycleEndBeat)
{
    CAUAudioProcessor* processor = static_cast<CAUAudioProcessor*>(userData);
    TransportSnapshot& transport = processor->m_Transport;
    if (isPlaying)
        *isPlaying = transport.playing;
    if (transportStateChanged)
    {
        *transportStateChanged = transport.playing != transport.previousPlaying;
        transport.previousPlaying = transport.playing;
    }
    if (currentSampleInTimeLine)
        *currentSampleInTimeLine = transport.positionInSamples;
    if (isCycling)
        *isCycling = transport.looping;
    if (cycleStartBeat)
        *cycleStartBeat = transport.loopStart;
    if (cycleEndBeat)
        *cycleEndBeat = transport.loopEnd;
    return noErr;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
