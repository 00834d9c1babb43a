/*
 * A stream whose samples live in a growable vector, so data pointer and count come straight from
 * that vector.
 */
#include "Zolva/Audio/DSP/Streams/CDynamicAudioStream.h"

#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"

namespace Zolva {
namespace Audio {
namespace DSP {

CDynamicAudioStream::CDynamicAudioStream() : m_Silent(false)
{
}

CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& other)
    : IAudioStream(), m_Samples(other.m_Samples), m_Silent(other.m_Silent)
{
}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& other)
{
    m_Samples = other.m_Samples;
    m_Silent = other.m_Silent;
    return *this;
}

const float* CDynamicAudioStream::GetData() const
{
    return m_Samples.GetData();
}

float* CDynamicAudioStream::GetWritableData()
{
    // The caller may now write sound, so the flag can no longer vouch for zeros; the next
    // SetSilent(true) then sees a change and clears the samples again.
    m_Silent = false;
    return m_Samples.GetData();
}

int CDynamicAudioStream::GetSampleCount() const
{
    return m_Samples.GetCount();
}

int CDynamicAudioStream::GetStride() const
{
    return 1;
}

bool CDynamicAudioStream::IsSilent() const
{
    return m_Silent;
}

void CDynamicAudioStream::SetSilent(bool silent)
{
    // Going from silent to not silent fills with zeros too, so samples must be written after
    // SetSilent(false), not before it.
    if (silent != m_Silent && m_Samples.GetData())
        FillSamples(m_Samples.GetData(), 1, m_Samples.GetCount(), 0.0f);
    m_Silent = silent;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
