#pragma once

// What the tests of the channel adapters share: the name of a descriptor in a list, and input and output streams
// around a process block.

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"

#include <string>

namespace ZolvaTest {

inline std::string ParamName(const Zolva::Audio::DSP::ParamsInfoList& list, int index)
{
    return list.GetItem(index).GetName();
}

// `inputs` input and `outputs` output streams of `samples` samples in a process block. The inputs hold 0 (Silent)
// or channel index + 1 (Numbered); the outputs start at 9, so that an output a filter did not write shows.
struct SAdapterStreams
{
    enum class Inputs
    {
        Silent,
        Numbered
    };

    SAdapterStreams(int inputs, int outputs, int samples, Inputs start = Inputs::Silent)
        : m_Inputs(inputs, samples), m_Outputs(outputs, samples)
    {
        for (int i = 0; i < inputs; ++i)
            SetInput(i, start == Inputs::Numbered ? static_cast<float>(i + 1) : 0.0f);
        for (int i = 0; i < outputs; ++i)
            for (int k = 0; k < samples; ++k)
                m_Outputs.GetStream(i).m_Buffer[k] = 9.0f;
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = samples;
    }
    // Every sample of the input channel.
    void SetInput(int channel, float value)
    {
        for (int k = 0; k < m_Inputs.GetStream(channel).m_Size; ++k)
            m_Inputs.GetStream(channel).m_Buffer[k] = value;
    }
    float& In(int channel, int k) { return m_Inputs.GetStream(channel).m_Buffer[k]; }
    float Out(int channel, int k) { return m_Outputs.GetStream(channel).m_Buffer[k]; }

    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::DSP::CProcessBlock m_Block;
};

} // namespace ZolvaTest
