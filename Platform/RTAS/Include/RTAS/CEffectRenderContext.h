#pragma once

#include <cstdint>

// What the host says about the block being rendered: the sample position of its start, counted from the
// first block. Set by the library before each block; read on the audio thread.
class CEffectRenderContext
{
public:
    int64_t GetSamplePosition() const { return m_SamplePosition; }
    void SetSamplePosition(int64_t position) { m_SamplePosition = position; }

private:
    int64_t m_SamplePosition = 0;
};
