#pragma once

#include "CStereoOrvyEQ.h"
#include "Zolva/Audio/DSP/Adapters/TMSLRFromStereoFilter.h"

namespace PluginsFilters {

// The Dual edition's top filter: the stereo pair of equalisers run on left/right or on mid/side signals, switched
// by "Stereo Mode" (input parameter 0); the pair's parameters follow as "... (1)" and "... (2)". Only its identity
// is its own; every other operation is the mid/side adapter's.
class CDualOrvyEQ : public Zolva::Audio::DSP::TMSLRFromStereoFilter<CStereoOrvyEQ>
{
public:
    CDualOrvyEQ();
    CDualOrvyEQ(const CDualOrvyEQ& other);

    Zolva::Audio::DSP::IFilter* Clone() const override;
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override;
};

} // namespace PluginsFilters
