#pragma once

// What the tests of the hosting pieces share: a process block over owned input and output streams, and a stream
// that records how it was used.

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Streams/IAudioStream.h"

#include <vector>

namespace ZolvaTest {

// `inputs` input and `outputs` output streams of `samples` samples in a process block. The outputs start at
// kUnwritten, so that an output nobody wrote shows.
struct SHostingStreams
{
    static constexpr float kUnwritten = 99.0f;

    SHostingStreams(int inputs, int outputs, int samples) : m_Inputs(inputs, samples), m_Outputs(outputs, samples)
    {
        for (int i = 0; i < inputs; ++i)
            for (int k = 0; k < samples; ++k)
                In(i, k) = 0.0f;
        FillOutputs(kUnwritten);
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = samples;
    }
    void FillOutputs(float value)
    {
        for (int i = 0; i < m_Outputs.GetCount(); ++i)
        {
            m_Outputs.GetStream(i).m_Silent = false;
            for (int k = 0; k < m_Outputs.GetStream(i).m_Size; ++k)
                m_Outputs.GetStream(i).m_Buffer[k] = value;
        }
    }
    // Input channel c holds (c + 1) * 100 + k at sample k.
    void NumberInputs()
    {
        for (int i = 0; i < m_Inputs.GetCount(); ++i)
            for (int k = 0; k < m_Inputs.GetStream(i).m_Size; ++k)
                In(i, k) = float((i + 1) * 100 + k);
    }
    float& In(int channel, int k) { return m_Inputs.GetStream(channel).m_Buffer[k]; }
    float Out(int channel, int k) { return m_Outputs.GetStream(channel).m_Buffer[k]; }
    std::vector<float> Output(int channel)
    {
        const Zolva::Audio::DSP::CAudioStream& stream = m_Outputs.GetStream(channel);
        return std::vector<float>(stream.m_Buffer, stream.m_Buffer + stream.m_Size);
    }

    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::DSP::CProcessBlock m_Block;
};

// A stream over its own samples that counts the writable accesses and the silent flags it receives.
class CUsageRecordingStream : public virtual Zolva::Audio::DSP::IAudioStream
{
public:
    explicit CUsageRecordingStream(int samples) : m_Samples(std::size_t(samples), 5.0f) {}

    const float* GetData() const override { return m_Samples.data(); }
    float* GetWritableData() override
    {
        ++m_Writes;
        m_Silent = false;
        return m_Samples.data();
    }
    int GetSampleCount() const override { return int(m_Samples.size()); }
    int GetStride() const override { return 1; }
    bool IsSilent() const override { return m_Silent; }
    void SetSilent(bool silent) override
    {
        if (silent)
            ++m_SilentFlags;
        m_Silent = silent;
    }

    std::vector<float> m_Samples;
    int m_Writes = 0;
    int m_SilentFlags = 0;
    bool m_Silent = false;
};

} // namespace ZolvaTest
