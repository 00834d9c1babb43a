/*
 * Gives the stream interface a concrete float buffer that is either owned or borrowed. The
 * ownership flag decides whether copying duplicates the buffer and whether destruction or
 * re-pointing deletes it. The silent flag is a promise that the samples are zero, so it is dropped
 * whenever a writable pointer is handed out.
 */
#include "Zolva/Audio/DSP/Streams/CAudioStream.h"

#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"

namespace Zolva {
namespace Audio {
namespace DSP {

CAudioStream::CAudioStream(float* buffer, int size, int offset, int stride, bool ownsBuffer)
    : m_Buffer(buffer), m_Offset(offset), m_Size(size), m_Stride(stride), m_OwnsBuffer(ownsBuffer), m_Silent(false)
{
}

CAudioStream::CAudioStream(int sampleCount)
    : m_Buffer(sampleCount > 0 ? new float[sampleCount] : nullptr), m_Offset(0), m_Size(sampleCount > 0 ? sampleCount : 0),
      m_Stride(1), m_OwnsBuffer(true), m_Silent(false)
{
}

CAudioStream::CAudioStream(const CAudioStream& other)
    : IAudioStream(), m_Buffer(other.m_Buffer), m_Offset(other.m_Offset), m_Size(other.m_Size),
      m_Stride(other.m_Stride), m_OwnsBuffer(other.m_OwnsBuffer), m_Silent(other.m_Silent)
{
    if (!m_OwnsBuffer)
        return;
    // Cleared before the early return below; otherwise two owners would hold the same buffer and
    // both delete it.
    m_Buffer = nullptr;
    const float* data = other.GetData();
    // Counted from m_Buffer, not from the first sample, so the copied offset stays valid: 4
    // samples with stride 1 and offset 2 make 6 floats.
    const long long floats = static_cast<long long>(other.m_Size) * other.m_Stride + other.m_Offset;
    if (!data || floats <= 0)
        return;
    m_Buffer = new float[floats];
    for (long long i = 0; i < floats; ++i)
        m_Buffer[i] = other.m_Buffer[i];
}

CAudioStream::~CAudioStream()
{
    if (m_OwnsBuffer)
        delete[] m_Buffer;
}

const float* CAudioStream::GetData() const
{
    return m_Buffer ? m_Buffer + m_Offset : nullptr;
}

float* CAudioStream::GetWritableData()
{
    m_Silent = false;
    return m_Buffer ? m_Buffer + m_Offset : nullptr;
}

int CAudioStream::GetSampleCount() const
{
    return m_Size;
}

int CAudioStream::GetStride() const
{
    return m_Stride;
}

bool CAudioStream::IsSilent() const
{
    return m_Silent;
}

void CAudioStream::SetSilent(bool silent)
{
    // Zeros are written only when the flag goes from off to on. Code that writes through m_Buffer
    // directly must therefore clear m_Silent itself, or a later SetSilent(true) leaves its samples
    // in place.
    if (silent && !m_Silent && m_Buffer)
        FillSamples(m_Buffer + m_Offset, m_Stride, m_Size, 0.0f);
    m_Silent = silent;
}

void CAudioStream::SetBuffer(float* buffer, int size, int offset, int stride)
{
    if (m_OwnsBuffer)
        delete[] m_Buffer;
    m_Buffer = buffer;
    m_Size = size;
    m_Offset = offset;
    m_Stride = stride;
    m_OwnsBuffer = false;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
