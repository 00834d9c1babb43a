/*
 * Owns the audio and MIDI buffers of one processing call and describes them in a CProcessBlock.
 * The constructor fills the inputs and marks the outputs, Block points a descriptor at the
 * members, and after processing the test reads Output and m_MIDIOut. The descriptor holds
 * pointers, so this object must outlive it.
 */
#pragma once

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"

namespace ZolvaTest {

// One block for a hosted processor over owned stride-1 streams: input c, sample k holds (c + 1) * (k + 1) / 1000,
// outputs start at 99; MIDI in and out are event buffers.
class CVSTTestBlock
{
public:
    CVSTTestBlock(int inputs, int outputs, int frames)
        : m_Inputs(inputs, frames), m_Outputs(outputs, frames), m_MIDIIn(4096), m_MIDIOut(4096), m_Frames(frames)
    {
        for (int c = 0; c < inputs; ++c)
            for (int k = 0; k < frames; ++k)
                m_Inputs.GetStream(c).m_Buffer[k] = Input(c, k);
        // A sample that still reads 99 afterwards was left untouched by the processor.
        for (int c = 0; c < outputs; ++c)
            for (int k = 0; k < frames; ++k)
                m_Outputs.GetStream(c).m_Buffer[k] = 99.0f;
    }

    // Input(1, 2) is 2 * 3 / 1000 = 0.006. Values are not unique: Input(0, 1) and Input(1, 0) both
    // give 0.002.
    static float Input(int channel, int sample) { return (channel + 1) * (sample + 1) / 1000.0f; }
    float Output(int channel, int sample) { return m_Outputs.GetStream(channel).m_Buffer[sample]; }

    Zolva::Audio::DSP::CProcessBlock Block(const Zolva::Audio::DSP::ITransportInfo* transport = nullptr)
    {
        Zolva::Audio::DSP::CProcessBlock block;
        block.inputs = &m_Inputs;
        block.outputs = &m_Outputs;
        block.samplesCount = m_Frames;
        block.midiInput = &m_MIDIIn.GetEvents();
        block.midiOutput = &m_MIDIOut;
        block.transport = transport;
        return block;
    }

    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::MIDI::CBufferMIDITarget m_MIDIIn;
    Zolva::Audio::MIDI::CBufferMIDITarget m_MIDIOut;
    int m_Frames;
};

} // namespace ZolvaTest
