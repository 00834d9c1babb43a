/*
 * Supplies construction, cloning and product details for a pair of equalisers, one per channel,
 * run by the stereo adapter template.
 */
#include "CStereoOrvyEQ.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"

namespace PluginsFilters {

using namespace Zolva::Audio::DSP;

CStereoOrvyEQ::CStereoOrvyEQ()
{
}

CStereoOrvyEQ::CStereoOrvyEQ(const CStereoOrvyEQ& other) : IFilter(), TFullStereoFromMonoFilter<COrvyEQ>(other)
{
}

IFilter* CStereoOrvyEQ::Clone() const
{
    return new CStereoOrvyEQ(*this);
}

const IConstFilterProductInfo& CStereoOrvyEQ::GetFilterInfo() const
{
    // Built on the first call and shared by every instance, so the reference outlives the filter.
    static const CFilterProductInfo info(kMakerName, "Stereo Orvy EQ", "5.0", kMakerCopyright,
                                         "Stereo Linear phase EQ", kCategoryUnclassified, "");
    return info;
}

} // namespace PluginsFilters
