#pragma once

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"

// A block of the given channels and samples over owned buffers: the inputs noise-like samples in [-gain, gain)
// from a linear congruential generator started at the seed (channel by channel), the outputs zero. The same seed
// gives the same samples in every run.
struct SBenchNoiseBlock
{
    SBenchNoiseBlock(int channels, int samples, unsigned seed, float gain = 1.0f)
        : m_Inputs(channels, samples), m_Outputs(channels, samples)
    {
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < samples; ++k)
            {
                seed = seed * 1664525u + 1013904223u;
                m_Inputs.GetStream(c).m_Buffer[k] = gain * (float(seed >> 8) / 8388608.0f - 1.0f);
                m_Outputs.GetStream(c).m_Buffer[k] = 0.0f;
            }
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = samples;
    }

    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::DSP::CProcessBlock m_Block;
};
