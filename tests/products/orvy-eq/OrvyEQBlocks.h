#pragma once

#include "COrvyEQ.h"

#include "Support/FilterTestHelpers.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"

#include <cmath>
#include <vector>

namespace ZolvaTest {

// A repeatable noise signal in [-1, 1).
inline std::vector<float> Noise(int count, unsigned seed)
{
    std::vector<float> samples(count);
    for (float& v : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return samples;
}

// One block over owned buffers: `channels` inputs filled from the signals and as many outputs, prefilled with a
// marker value so that an untouched output shows.
struct SignalBlock
{
    SignalBlock(const std::vector<std::vector<float>>& signals, int samples)
        : m_Inputs(static_cast<int>(signals.size()), samples), m_Outputs(static_cast<int>(signals.size()), samples)
    {
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = samples;
        for (int c = 0; c < static_cast<int>(signals.size()); ++c)
            for (int k = 0; k < samples; ++k)
            {
                m_Inputs.GetStream(c).m_Buffer[k] = signals[c][k];
                m_Outputs.GetStream(c).m_Buffer[k] = kUntouched;
            }
    }

    std::vector<float> Output(int channel)
    {
        const Zolva::Audio::DSP::CAudioStream& stream = m_Outputs.GetStream(channel);
        return std::vector<float>(stream.m_Buffer, stream.m_Buffer + stream.m_Size);
    }

    static constexpr float kUntouched = 12345.0f;
    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::DSP::CProcessBlock m_Block;
};

inline std::vector<float> KernelOf(const PluginsFilters::COrvyEQ& eq)
{
    return std::vector<float>(eq.GetKernel().GetData(), eq.GetKernel().GetData() + eq.GetKernel().GetCount());
}

// The FIR written as a convolution in double: y[i] = gain * sum of kernel[j] * x[i - j], with `history` the
// samples before x (the newest last).
inline std::vector<double> Convolve(const std::vector<float>& kernel, const std::vector<float>& history,
                                    const std::vector<float>& x, double gain)
{
    std::vector<float> all(history);
    all.insert(all.end(), x.begin(), x.end());
    const int offset = static_cast<int>(history.size());
    std::vector<double> y(x.size());
    for (int i = 0; i < static_cast<int>(x.size()); ++i)
    {
        double sum = 0.0;
        for (int j = 0; j < static_cast<int>(kernel.size()); ++j)
            if (offset + i - j >= 0)
                sum += static_cast<double>(kernel[j]) * all[offset + i - j];
        y[i] = gain * sum;
    }
    return y;
}

} // namespace ZolvaTest
