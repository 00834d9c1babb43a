#pragma once

#include "Zolva/Audio/DSP/Streams/IAudioStream.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A silent stream without buffer: one stored value (0) standing for all its samples (stride 0). It is silent
// while that value is 0 (a NaN counts as silent); SetSilent(true) sets it back to 0, SetSilent(false) does
// nothing. Allocates nothing, so it can live on the stack inside a block.
class CEmptyStream : public virtual IAudioStream
{
public:
    explicit CEmptyStream(int sampleCount = 0) : m_Value(0.0f), m_SampleCount(sampleCount) {}
    CEmptyStream(const CEmptyStream& other) : IAudioStream(), m_Value(other.m_Value), m_SampleCount(other.m_SampleCount) {}
    CEmptyStream& operator=(const CEmptyStream& other)
    {
        m_Value = other.m_Value;
        m_SampleCount = other.m_SampleCount;
        return *this;
    }

    const float* GetData() const override { return &m_Value; }
    float* GetWritableData() override { return &m_Value; }
    int GetSampleCount() const override { return m_SampleCount; }
    int GetStride() const override { return 0; }
    bool IsSilent() const override { return !(m_Value < 0.0f || m_Value > 0.0f); }
    void SetSilent(bool silent) override
    {
        if (silent)
            m_Value = 0.0f;
    }

    void SetSampleCount(int sampleCount) { m_SampleCount = sampleCount; }

    float m_Value;
    int m_SampleCount;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
