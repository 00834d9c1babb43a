/*
 * Supplies construction, cloning and product details for the mid/side pair of equalisers, while
 * the adapter template does the processing.
 */
#include "CDualOrvyEQ.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"

namespace PluginsFilters {

using namespace Zolva::Audio::DSP;

CDualOrvyEQ::CDualOrvyEQ() : TMSLRFromStereoFilter<CStereoOrvyEQ>(false)
{
}

// IFilter is a virtual base, so this most derived class has to construct it itself.
CDualOrvyEQ::CDualOrvyEQ(const CDualOrvyEQ& other) : IFilter(), TMSLRFromStereoFilter<CStereoOrvyEQ>(other)
{
}

IFilter* CDualOrvyEQ::Clone() const
{
    return new CDualOrvyEQ(*this);
}

const IConstFilterProductInfo& CDualOrvyEQ::GetFilterInfo() const
{
    static const CFilterProductInfo info(kMakerName, "Vantrel's Orvy EQ (Dual)", "2.0", kMakerCopyright,
                                         "Dual Channel Linear Phase EQ", kCategoryUnclassified, "");
    return info;
}

} // namespace PluginsFilters
