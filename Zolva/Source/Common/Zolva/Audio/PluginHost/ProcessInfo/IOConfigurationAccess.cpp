/*
 * Lets a caller loop from 0 to the count without treating an empty list apart: the count is then
 * 1, and index 0 answers the description itself, which is also a configuration.
 */
#include "Zolva/Audio/PluginHost/ProcessInfo/IOConfigurationAccess.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

int GetIOConfigurationCount(const DSP::IProcessInfo& info)
{
    const int count = info.GetIOConfigurations().GetCount();
    return count > 0 ? count : 1;
}

const DSP::IIOConfiguration& GetIOConfiguration(const DSP::IProcessInfo& info, int index)
{
    const Containers::IVector<DSP::IIOConfiguration>& list = info.GetIOConfigurations();
    if (index < 0 || index >= list.GetCount())
        return info;
    return list.GetItem(index);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
