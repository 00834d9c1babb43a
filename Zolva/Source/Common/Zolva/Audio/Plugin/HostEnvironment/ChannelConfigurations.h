#pragma once

#include "Zolva/Audio/DSP/IIOConfiguration.h"
#include "Zolva/Audio/DSP/IProcessInfo.h"
#include "Zolva/Core/Core/Array.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// How a host adapter offers a filter's input/output configurations to a host. Any thread; no state.

// The configurations to offer, by index, in ascending order of their (inputs, outputs) key. A configuration is
// valid without busses when it has at most 8 input and 8 output channels, with busses when every bus has 1 to 9
// channels. Its key counts the channels of its first input (output) bus, or all its input (output) channels
// without busses. Of two configurations with the same key the one with several input busses is preferred, then
// the one with more output busses. A description without configurations gives [0].
Core::Array<int> SelectIOConfigurations(const DSP::IProcessInfo& info);

// The configuration's input and output channel counts after ApplyChannelCountFallback.
void GetMainChannelCounts(const DSP::IIOConfiguration& configuration, int& inputs, int& outputs);

// A side without channels takes the other side's count; two empty sides become stereo (2, 2).
void ApplyChannelCountFallback(int& inputs, int& outputs);

bool HasSeveralInputBusses(const DSP::IIOConfiguration& configuration);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
