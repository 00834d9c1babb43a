#pragma once

#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The largest number of input (output) busses over the default configuration of a processing description and
// every configuration it lists; a description that lists none counts with its own configuration. Any thread; no
// allocation.
int GetMaxInputBusCount(const DSP::IProcessInfo& info);
int GetMaxOutputBusCount(const DSP::IProcessInfo& info);

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
