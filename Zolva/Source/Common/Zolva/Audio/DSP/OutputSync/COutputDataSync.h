#pragma once

#include "Zolva/Audio/DSP/OutputSync/IOutputDataSync.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The sample-counting refresh clock: ready when the samples added since the last Reset reach the period,
// sample rate / refresh rate truncated (0 while either rate is missing, so every check is then ready). The plug-in
// core owns one per instance, sets the sample rate at every initialisation and adds each block's length.
class COutputDataSync : public virtual IOutputDataSync
{
public:
    COutputDataSync();

    bool IsReady() const override;
    void Reset() override;
    // Recomputes the period; the counter is untouched.
    void SetRefreshRate(double rate) override;
    double GetRefreshRate() const override;

    // Recomputes the period and sets the counter to it, so that the next check is ready.
    void SetSampleRate(double rate);
    // Recomputes the period from the stored rates.
    void UpdatePeriod();
    // Adds to the counter, held at the int range's ends (idle updates add counts derived from the host's sample
    // rate, which may be anything).
    void AddSamples(int count);

    int GetPeriod() const { return m_Period; }
    double GetSampleRate() const { return m_SampleRate; }

private:
    int m_Counter;
    int m_Period;
    double m_RefreshRate;
    double m_SampleRate;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
