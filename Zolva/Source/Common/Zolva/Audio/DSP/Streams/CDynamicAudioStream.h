#pragma once

#include "Zolva/Audio/DSP/Streams/IAudioStream.h"
#include "Zolva/Core/Core/Vectors/CStepGrowthStrategy.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A stream with its own growable samples (stride 1), empty at construction. Its owners (delay lines, work
// streams) size m_Samples directly when they are initialised, never on the audio thread. SetSilent writes 0 into
// the whole vector whenever the flag changes, either way.
class CDynamicAudioStream : public virtual IAudioStream
{
public:
    typedef Zolva::Core::TDynamicVector<float, Zolva::Core::CStepGrowthStrategy> Samples;

    CDynamicAudioStream();
    CDynamicAudioStream(const CDynamicAudioStream& other);
    CDynamicAudioStream& operator=(const CDynamicAudioStream& other);

    const float* GetData() const override;
    float* GetWritableData() override;
    int GetSampleCount() const override;
    int GetStride() const override;
    bool IsSilent() const override;
    void SetSilent(bool silent) override;

    Samples m_Samples;
    bool m_Silent;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
