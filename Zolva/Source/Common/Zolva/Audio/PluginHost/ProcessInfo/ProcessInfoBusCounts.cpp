/*
 * Finds the largest bus count of a processing description with one search shared by inputs and
 * outputs; the public functions differ only in the getter they hand to it.
 */
#include "Zolva/Audio/PluginHost/ProcessInfo/ProcessInfoBusCounts.h"

#include "Zolva/Audio/PluginHost/ProcessInfo/IOConfigurationAccess.h"

#include <algorithm>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

typedef const Containers::IVector<DSP::IBusInfo>& (DSP::IIOConfiguration::*BusListGetter)() const;

int MaxBusCountOver(const DSP::IProcessInfo& info, BusListGetter busses)
{
    const DSP::IIOConfiguration& standard = GetIOConfiguration(info, info.GetDefaultIOConfigurationIndex());
    // The default index may lie outside the list, and then the description's own busses count too:
    // 3 own busses, listed 1 and 2, index -1 give 3, while index 0 gives 2.
    int largest = (standard.*busses)().GetCount();
    const int count = GetIOConfigurationCount(info);
    for (int index = 0; index < count; ++index)
        largest = std::max(largest, (GetIOConfiguration(info, index).*busses)().GetCount());
    return largest;
}

} // namespace

int GetMaxInputBusCount(const DSP::IProcessInfo& info)
{
    return MaxBusCountOver(info, &DSP::IIOConfiguration::GetInputBusses);
}

int GetMaxOutputBusCount(const DSP::IProcessInfo& info)
{
    return MaxBusCountOver(info, &DSP::IIOConfiguration::GetOutputBusses);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
