#pragma once

#include "COrvyEQ.h"

namespace PluginsFilters {

// The Stereo edition's top filter: the equaliser with one set of settings for two channels. Both channels share
// the thirteen parameters, the kernel, the output gain and its glide (one ramp step serves both); each has its own
// delay line (channel 0 the base's, channel 1 m_RightDelayLine) and its own analyser and meter channel, so the
// private outputs are Peak(1), Peak Hold(1), Peak(2), Peak Hold(2) and the curves the shared frequency response and
// one spectrum per channel. It offers exactly one configuration, two inputs and two outputs.
//
// Lifecycle, threads and allocation as COrvyEQ: no lock of its own, nothing on the block path allocates.
class COrvyEQStereo : public COrvyEQ
{
public:
    COrvyEQStereo();
    // Copies the whole state, both delay lines included.
    COrvyEQStereo(const COrvyEQStereo& other);
    COrvyEQStereo& operator=(const COrvyEQStereo&) = delete;
    ~COrvyEQStereo() override;

    Zolva::Audio::DSP::IFilter* Clone() const override;
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override;
    const Zolva::Audio::DSP::IProcessInfo& GetProcessInfo() const override;

    const Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer& GetRightDelayLine() const { return m_RightDelayLine; }

protected:
    // The base's (zeros into channel 0's history), then channel 1's history is cleared.
    void SkipSamples(int samplesCount) override;
    // The base's, then channel 1's delay line gets the size of channel 0's.
    void OnInitialize(const Zolva::Audio::DSP::CFilterInitParams& params) override;
    // The base's, then channel 1's history is cleared.
    void OnReset() override;
    // Filters streams 0 and 1 with the shared kernel and gain; lists with fewer than two streams make the block a
    // no-op.
    void DoProcess(const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>& inputs,
                   Zolva::Containers::IVector<Zolva::Audio::DSP::IAudioStream>& outputs, int samplesCount,
                   const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations) override;

    Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer m_RightDelayLine;
};

} // namespace PluginsFilters
