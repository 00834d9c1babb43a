#pragma once

#include <memory>

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"

namespace ZolvaTest {

// One block for a hosted processor: owned input and output streams (input channel c holds c * 1000 + k at sample
// k), MIDI in and out buffers and the block record pointing at them.
class CVST3TestBlock
{
public:
    CVST3TestBlock(int inputs, int outputs, int samples)
        : m_Inputs(inputs, samples), m_Outputs(outputs, samples), m_MIDIIn(4096), m_MIDIOut(4096)
    {
        for (int c = 0; c < inputs; ++c)
            for (int k = 0; k < samples; ++k)
                m_Inputs.GetStream(c).m_Buffer[k] = static_cast<float>(c * 1000 + k);
        for (int c = 0; c < outputs; ++c)
            for (int k = 0; k < samples; ++k)
                m_Outputs.GetStream(c).m_Buffer[k] = -1.0f;
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = samples;
        m_Block.midiInput = &m_MIDIIn.GetEvents();
        m_Block.midiOutput = &m_MIDIOut;
    }

    void AddMIDI(unsigned char status, unsigned char data1, unsigned char data2, double time)
    {
        Zolva::Audio::MIDI::CMIDIEvent event;
        event.GetData()[0] = status;
        event.GetData()[1] = data1;
        event.GetData()[2] = data2;
        event.SetTime(time);
        m_MIDIIn.AddEvent(event);
    }

    float Out(int channel, int sample) { return m_Outputs.GetStream(channel).m_Buffer[sample]; }

    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::MIDI::CBufferMIDITarget m_MIDIIn;
    Zolva::Audio::MIDI::CBufferMIDITarget m_MIDIOut;
    Zolva::Audio::DSP::CProcessBlock m_Block;
};

} // namespace ZolvaTest
