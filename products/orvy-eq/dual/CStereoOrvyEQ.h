#pragma once

#include "COrvyEQ.h"
#include "Zolva/Audio/DSP/Adapters/TFullStereoFromMonoFilter.h"

namespace PluginsFilters {

// Two independent equalisers, one per channel, each with its own thirteen parameters (" (L)" then " (R)"), its
// own levels and curves. Only its identity is its own; every other operation is the full stereo adapter's.
class CStereoOrvyEQ : public Zolva::Audio::DSP::TFullStereoFromMonoFilter<COrvyEQ>
{
public:
    CStereoOrvyEQ();
    CStereoOrvyEQ(const CStereoOrvyEQ& other);

    Zolva::Audio::DSP::IFilter* Clone() const override;
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override;
};

} // namespace PluginsFilters
