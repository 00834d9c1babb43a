#pragma once

// Whole buffers through a started processor block by block, as a host with a given block size hands them over.

#include "Support/AllocationCounter.h"

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStream.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/MIDI/IConstMIDIEvent.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Core/Containers/IConstVector.h"

#include <algorithm>
#include <vector>

namespace ZolvaTest {

// Processes the first `total` samples of the first `channels` streams of `inputs` into those of `outputs`, in
// blocks of `block` samples (the last one shorter), each block with the events `midi` (none when null). Answers
// the number of allocations made by all blocks together.
inline int ProcessBuffersInBlocks(
    Zolva::Audio::Plugin::IAudioProcessor& processor, Zolva::Audio::DSP::CAudioStreams& inputs,
    Zolva::Audio::DSP::CAudioStreams& outputs, int channels, int total, int block,
    const Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>* midi = nullptr)
{
    // Streams over the part of the buffers a block covers.
    std::vector<Zolva::Audio::DSP::CAudioStream> in(static_cast<size_t>(channels));
    std::vector<Zolva::Audio::DSP::CAudioStream> out(static_cast<size_t>(channels));
    Zolva::Audio::DSP::CAudioStreams inputView(channels, in.data(), false);
    Zolva::Audio::DSP::CAudioStreams outputView(channels, out.data(), false);
    CAllocationCounter counter;
    for (int start = 0; start < total; start += block)
    {
        const int count = std::min(block, total - start);
        for (int c = 0; c < channels; ++c)
        {
            in[size_t(c)].SetBuffer(inputs.GetStream(c).GetWritableData() + start, count);
            out[size_t(c)].SetBuffer(outputs.GetStream(c).GetWritableData() + start, count);
        }
        Zolva::Audio::DSP::CProcessBlock b;
        b.inputs = &inputView;
        b.outputs = &outputView;
        b.samplesCount = count;
        b.midiInput = midi;
        processor.Process(b);
    }
    return counter.GetCount();
}

} // namespace ZolvaTest
