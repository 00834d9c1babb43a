#pragma once

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/Configuration/IBusInfo.h"
#include "Zolva/Audio/DSP/Configuration/IIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// Questions about a processing description and its configurations: which configuration best fits requested
// channel and bus counts, how many busses a configuration has, and the largest bus and channel counts over a
// description. A description's own configuration carries its largest channel counts; a description that lists no
// alternative stands for its own configuration (configuration 0). Read-only; any thread; no allocation, no lock.

// The busses of one side of a configuration: the number of bus infos when there are any, else 1 when the side has
// at least one channel, else 0.
int GetInputBussesCount(const IIOConfiguration& configuration);
int GetOutputBussesCount(const IIOConfiguration& configuration);

// The largest number of bus infos (the list's own size, without the default of 1) over the description's own
// configuration and every alternative.
int GetMaxInputBussesCount(const IProcessInfo& info);
int GetMaxOutputBussesCount(const IProcessInfo& info);

// The channel count of bus `index` when it has a bus info; else, for bus 0, the side's channel count; else 0.
int GetInputBusChannels(const IIOConfiguration& configuration, int index);
int GetOutputBusChannels(const IIOConfiguration& configuration, int index);

// The largest GetInputBusChannels (GetOutputBusChannels) of bus `index` over the description's own configuration
// and every alternative.
int GetMaxInputBusChannels(const IProcessInfo& info, int index);
int GetMaxOutputBusChannels(const IProcessInfo& info, int index);

// Bus info `index`, or null when the configuration has no such bus info.
const IBusInfo* GetInputBus(const IIOConfiguration& configuration, int index);
const IBusInfo* GetOutputBus(const IIOConfiguration& configuration, int index);

// The number of alternatives, at least 1.
int GetIOConfigurationsCount(const IProcessInfo& info);

// Alternative `index`; the description's own configuration when it lists none, or when the index lies outside the
// list (an index the caller should not pass; the own configuration is the safe answer).
const IIOConfiguration& GetIOConfiguration(const IProcessInfo& info, int index);

// -1 when the index is 0 and the description lists no alternative (its own configuration), else the index.
int CheckIOConfigurationIndex(const IProcessInfo& info, int index);

// The alternative at the default index; the own configuration when the index is negative (or outside the list).
const IIOConfiguration& GetDefaultIOConfiguration(const IProcessInfo& info);

// The index of the alternative that best fits the wanted counts, or -1 when none fits better than the own
// configuration (always -1 without alternatives). A negative wanted channel count stands for the own
// configuration's count. An exact match of all four counts wins at once; otherwise the smallest channel distance
// (sum of the absolute channel differences) wins, and on an equal channel distance a smaller bus distance wins
// unless it gives fewer busses than wanted where the best so far has enough. Ties keep the earlier candidate.
int FindIOConfiguration(const IProcessInfo& info, int wantedInputs, int wantedOutputs, int wantedInputBusses,
                        int wantedOutputBusses);

// Lowers the record's input and output counts to those of the configuration nearest to them (FindIOConfiguration
// with no busses wanted; the own configuration when it answers -1). A count of -1 stays -1; the configuration index
// of the record is not changed.
void ClampToNearestIOConfiguration(const IProcessInfo& info, CFilterInitParams& params);

} // namespace DSP
} // namespace Audio
} // namespace Zolva
