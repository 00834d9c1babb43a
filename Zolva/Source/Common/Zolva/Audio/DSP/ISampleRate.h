#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// An object that works at a sample rate of its own choosing until told otherwise. Found on a run-time typed object
// (a custom property value) as the member named InterfaceId. Called outside the audio thread.
class ISampleRate
{
public:
    static constexpr const char* InterfaceId = "{574C8AD2-6323-4f69-8F26-2E156B5F914C}";

    virtual void SetSampleRate(double sampleRate) = 0;
    virtual double GetSampleRate() const = 0;
    virtual ~ISampleRate() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
