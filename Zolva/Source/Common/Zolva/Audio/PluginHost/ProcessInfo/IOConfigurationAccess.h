#pragma once

#include "Zolva/Audio/DSP/Configuration/IIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// Reading a processing description as a list of at least one configuration: a description that lists no
// configuration stands for its own (maximum) configuration. Any thread; no allocation.

// The number of listed configurations, at least 1.
int GetIOConfigurationCount(const DSP::IProcessInfo& info);

// The listed configuration at the index; the description's own configuration when it lists none or the index
// lies outside the list.
const DSP::IIOConfiguration& GetIOConfiguration(const DSP::IProcessInfo& info, int index);

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
