/*
 * Answers questions about a description by treating its own configuration and its alternatives
 * alike, and picks the alternative nearest to requested counts. The input and output functions are
 * thin pairs over shared helpers, which treat a side with channels but no bus infos as one
 * implicit bus. FindIOConfiguration compares signed differences from the wanted counts, starting
 * with the own configuration as the one to beat. ClampToNearestIOConfiguration uses its answer to
 * lower a request, and -1 stands for the own configuration in both.
 */
#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

typedef Zolva::Containers::IVector<IBusInfo> IOHelperBusList;

// Six channels with two bus infos count as 2 busses, six channels without bus infos as 1, and no
// channels without bus infos as 0.
int IOHelperBussesCount(const IOHelperBusList& busses, int channels)
{
    const int count = busses.GetCount();
    if (count > 0)
        return count;
    return channels > 0 ? 1 : 0;
}

int IOHelperBusChannels(const IOHelperBusList& busses, int channels, int index)
{
    if (index >= 0 && index < busses.GetCount())
        return busses.GetItem(index).GetChannelCount();
    // Index 0 gets here only when there are no bus infos, so the full channel count is reported
    // just for the implicit bus and never in place of a described one.
    return index == 0 ? channels : 0;
}

// The implicit bus has no info object, so index 0 can give null even where IOHelperBussesCount
// reports 1. A non-null result points into the configuration's own list and is not owned by the
// caller.
const IBusInfo* IOHelperBus(const IOHelperBusList& busses, int index)
{
    if (index < 0 || index >= busses.GetCount())
        return nullptr;
    return &busses.GetItem(index);
}

int IOHelperAbs(int value)
{
    return value < 0 ? -value : value;
}

} // namespace

int GetInputBussesCount(const IIOConfiguration& configuration)
{
    return IOHelperBussesCount(configuration.GetInputBusses(), configuration.GetInputs().GetCount());
}

int GetOutputBussesCount(const IIOConfiguration& configuration)
{
    return IOHelperBussesCount(configuration.GetOutputBusses(), configuration.GetOutputs().GetCount());
}

// Bus infos are counted directly, so a description with two inputs and no bus infos anywhere gives
// 0 here, while GetInputBussesCount gives 1 for it.
int GetMaxInputBussesCount(const IProcessInfo& info)
{
    int largest = info.GetInputBusses().GetCount();
    const Zolva::Containers::IVector<IIOConfiguration>& list = info.GetIOConfigurations();
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const int count = list.GetItem(i).GetInputBusses().GetCount();
        if (count > largest)
            largest = count;
    }
    return largest;
}

int GetMaxOutputBussesCount(const IProcessInfo& info)
{
    int largest = info.GetOutputBusses().GetCount();
    const Zolva::Containers::IVector<IIOConfiguration>& list = info.GetIOConfigurations();
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const int count = list.GetItem(i).GetOutputBusses().GetCount();
        if (count > largest)
            largest = count;
    }
    return largest;
}

int GetInputBusChannels(const IIOConfiguration& configuration, int index)
{
    return IOHelperBusChannels(configuration.GetInputBusses(), configuration.GetInputs().GetCount(), index);
}

int GetOutputBusChannels(const IIOConfiguration& configuration, int index)
{
    return IOHelperBusChannels(configuration.GetOutputBusses(), configuration.GetOutputs().GetCount(), index);
}

int GetMaxInputBusChannels(const IProcessInfo& info, int index)
{
    // The own configuration supplies the starting value, so an empty list still gives an answer.
    // The same index may mean a described bus in one configuration and the implicit bus in
    // another.
    int largest = GetInputBusChannels(info, index);
    const Zolva::Containers::IVector<IIOConfiguration>& list = info.GetIOConfigurations();
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const int channels = GetInputBusChannels(list.GetItem(i), index);
        if (channels > largest)
            largest = channels;
    }
    return largest;
}

int GetMaxOutputBusChannels(const IProcessInfo& info, int index)
{
    int largest = GetOutputBusChannels(info, index);
    const Zolva::Containers::IVector<IIOConfiguration>& list = info.GetIOConfigurations();
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const int channels = GetOutputBusChannels(list.GetItem(i), index);
        if (channels > largest)
            largest = channels;
    }
    return largest;
}

const IBusInfo* GetInputBus(const IIOConfiguration& configuration, int index)
{
    return IOHelperBus(configuration.GetInputBusses(), index);
}

const IBusInfo* GetOutputBus(const IIOConfiguration& configuration, int index)
{
    return IOHelperBus(configuration.GetOutputBusses(), index);
}

int GetIOConfigurationsCount(const IProcessInfo& info)
{
    const int count = info.GetIOConfigurations().GetCount();
    // The minimum of 1 matches GetIOConfiguration, which answers index 0 of an empty list with the
    // description itself.
    return count > 0 ? count : 1;
}

const IIOConfiguration& GetIOConfiguration(const IProcessInfo& info, int index)
{
    const Zolva::Containers::IVector<IIOConfiguration>& list = info.GetIOConfigurations();
    if (index < 0 || index >= list.GetCount())
        return info;
    return list.GetItem(index);
}

// Turns the index of the single configuration reported for an empty list into the -1 that
// FindIOConfiguration also uses for the own configuration. Other indices pass through without a
// range check.
int CheckIOConfigurationIndex(const IProcessInfo& info, int index)
{
    if (index == 0 && info.GetIOConfigurations().GetCount() == 0)
        return -1;
    return index;
}

const IIOConfiguration& GetDefaultIOConfiguration(const IProcessInfo& info)
{
    const int index = info.GetDefaultIOConfigurationIndex();
    if (index < 0)
        return info;
    return GetIOConfiguration(info, index);
}

int FindIOConfiguration(const IProcessInfo& info, int wantedInputs, int wantedOutputs, int wantedInputBusses,
                        int wantedOutputBusses)
{
    const int maxInputs = info.GetInputs().GetCount();
    const int maxOutputs = info.GetOutputs().GetCount();
    // Only the channel counts have this negative default; wanted bus counts enter the comparison
    // as given.
    if (wantedInputs < 0)
        wantedInputs = maxInputs;
    if (wantedOutputs < 0)
        wantedOutputs = maxOutputs;

    const Zolva::Containers::IVector<IIOConfiguration>& list = info.GetIOConfigurations();
    if (list.GetCount() == 0)
        return -1;

    // The own configuration's differences are the first ones to beat, so -1 survives unless an
    // alternative is strictly better or matches exactly.
    int best = -1;
    int bestInputs = maxInputs - wantedInputs;
    int bestOutputs = maxOutputs - wantedOutputs;
    int bestInputBusses = GetInputBussesCount(info) - wantedInputBusses;
    int bestOutputBusses = GetOutputBussesCount(info) - wantedOutputBusses;

    for (int i = 0; i < list.GetCount(); ++i)
    {
        const IIOConfiguration& candidate = list.GetItem(i);
        const int inputs = candidate.GetInputs().GetCount();
        const int outputs = candidate.GetOutputs().GetCount();
        const int inputBusses = GetInputBussesCount(candidate);
        const int outputBusses = GetOutputBussesCount(candidate);
        // This test comes before the distances so that an alternative matching all four counts is
        // returned even when the own configuration matches too; by distance alone that would be a
        // tie and give -1.
        if (inputs == wantedInputs && outputs == wantedOutputs && inputBusses == wantedInputBusses &&
            outputBusses == wantedOutputBusses)
            return i;

        // The sign is kept because the bus rule below must tell too few busses from too many; the
        // channel distance ignores it.
        const int dInputs = inputs - wantedInputs;
        const int dOutputs = outputs - wantedOutputs;
        const int dInputBusses = inputBusses - wantedInputBusses;
        const int dOutputBusses = outputBusses - wantedOutputBusses;
        const int channelDistance = IOHelperAbs(dInputs) + IOHelperAbs(dOutputs);
        const int bestChannelDistance = IOHelperAbs(bestInputs) + IOHelperAbs(bestOutputs);
        // Too few channels count the same as too many. With 2/2 wanted and 8/8 as the own
        // configuration (distance 12), an alternative of 1/1 (distance 2) beats one of 6/2
        // (distance 4).
        bool better = channelDistance < bestChannelDistance;
        if (!better && channelDistance == bestChannelDistance)
        {
            const int busDistance = IOHelperAbs(dInputBusses) + IOHelperAbs(dOutputBusses);
            const int bestBusDistance = IOHelperAbs(bestInputBusses) + IOHelperAbs(bestOutputBusses);
            // With 2 input busses wanted and equal output busses, a candidate with 1 does not
            // replace a best with 4, although its distance is 1 against 2, because it falls short
            // where the best does not. It does replace a best with 0, which is also short.
            better = (dInputBusses >= 0 || bestInputBusses < 0) && (dOutputBusses >= 0 || bestOutputBusses < 0) &&
                     busDistance < bestBusDistance;
        }
        if (better)
        {
            best = i;
            bestInputs = dInputs;
            bestOutputs = dOutputs;
            bestInputBusses = dInputBusses;
            bestOutputBusses = dOutputBusses;
        }
    }
    return best;
}

void ClampToNearestIOConfiguration(const IProcessInfo& info, CFilterInitParams& params)
{
    // With zero busses wanted no bus difference is negative, so on equal channel distance the
    // configuration with fewer busses wins. Any side with channels counts at least one bus, so the
    // early exact match can occur only for a configuration without channels.
    const int index = FindIOConfiguration(info, params.inputsCount, params.outputsCount, 0, 0);
    const IIOConfiguration& configuration = index < 0 ? static_cast<const IIOConfiguration&>(info)
                                                      : info.GetIOConfigurations().GetItem(index);
    const int inputs = configuration.GetInputs().GetCount();
    const int outputs = configuration.GetOutputs().GetCount();
    // Counts are only lowered. With 6/6 as the own configuration and 2/2 as the only alternative,
    // a request of 3/2 becomes 2/2, while 1/1 also selects 2/2 but stays 1/1.
    if (params.inputsCount > inputs)
        params.inputsCount = inputs;
    if (params.outputsCount > outputs)
        params.outputsCount = outputs;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
