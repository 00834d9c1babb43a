/*
 * Reduces a filter's configurations to one per pair of input and output channel counts. Each valid
 * configuration gets a key, and a map holds the index of the best one found so far for that key;
 * the map's order becomes the order of the result. Separate helpers work out channel counts for a
 * single configuration, filling in a side that has none.
 */
#include "Zolva/Audio/Plugin/HostEnvironment/ChannelConfigurations.h"

#include "Zolva/Audio/DSP/IBusInfo.h"

#include <map>
#include <utility>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

bool AreBussesValid(const Containers::IVector<DSP::IBusInfo>& busses)
{
    // An empty list passes, so a configuration may have busses on one side only.
    for (int i = 0; i < busses.GetCount(); ++i)
    {
        const int channels = busses.GetItem(i).GetChannelCount();
        if (channels < 1 || channels > 9)
            return false;
    }
    return true;
}

bool IsValid(const DSP::IIOConfiguration& configuration)
{
    const int inputBusses = configuration.GetInputBusses().GetCount();
    const int outputBusses = configuration.GetOutputBusses().GetCount();
    // The limit of 8 applies only when neither side has busses; a bus on either side switches to
    // the per-bus check.
    if (inputBusses == 0 && outputBusses == 0)
        return configuration.GetInputs().GetCount() <= 8 && configuration.GetOutputs().GetCount() <= 8;
    return AreBussesValid(configuration.GetInputBusses()) && AreBussesValid(configuration.GetOutputBusses());
}

std::pair<int, int> KeyOf(const DSP::IIOConfiguration& configuration)
{
    const Containers::IVector<DSP::IBusInfo>& inputBusses = configuration.GetInputBusses();
    const Containers::IVector<DSP::IBusInfo>& outputBusses = configuration.GetOutputBusses();
    // Only the first bus counts: input busses of 2 and 1 channels give 2, not 3. Configurations
    // that differ only in their further busses therefore share a key and compete in Replaces.
    const int inputs =
        inputBusses.GetCount() > 0 ? inputBusses.GetItem(0).GetChannelCount() : configuration.GetInputs().GetCount();
    const int outputs = outputBusses.GetCount() > 0 ? outputBusses.GetItem(0).GetChannelCount()
                                                    : configuration.GetOutputs().GetCount();
    return std::make_pair(inputs, outputs);
}

// Whether configuration i replaces configuration j of the same key.
bool Replaces(const DSP::IIOConfiguration& j, const DSP::IIOConfiguration& i)
{
    const int jInputBusses = j.GetInputBusses().GetCount();
    const int iInputBusses = i.GetInputBusses().GetCount();
    if (jInputBusses <= 1 && iInputBusses > 1)
        return true;
    // Output busses decide only when both have several input busses or neither has. A
    // configuration with 2 input busses and 1 output bus thus keeps its place against one with 1
    // and 3. The comparison is strict, so on a tie the earlier configuration stays.
    return j.GetOutputBusses().GetCount() < i.GetOutputBusses().GetCount() &&
           (jInputBusses > 1) == (iInputBusses > 1);
}

} // namespace

Core::Array<int> SelectIOConfigurations(const DSP::IProcessInfo& info)
{
    const Containers::IVector<DSP::IIOConfiguration>& configurations = info.GetIOConfigurations();
    const int count = configurations.GetCount();
    Core::Array<int> result;
    if (count == 0)
    {
        // This 0 has no configuration behind it, so callers must not look it up unchecked. When
        // configurations exist but none is valid, the result is empty instead.
        result.Resize(1, 0);
        return result;
    }
    // Pairs sort by inputs, then outputs: keys (2,2), (1,2) and (1,1) come out as (1,1), (1,2),
    // (2,2), whatever order the filter lists them in.
    std::map<std::pair<int, int>, int> selected;
    for (int i = 0; i < count; ++i)
    {
        const DSP::IIOConfiguration& configuration = configurations.GetItem(i);
        if (!IsValid(configuration))
            continue;
        const std::pair<int, int> key = KeyOf(configuration);
        auto found = selected.find(key);
        if (found == selected.end())
            selected.emplace(key, i);
        else if (Replaces(configurations.GetItem(found->second), configuration))
            found->second = i;
    }
    result.Resize(static_cast<int>(selected.size()));
    int n = 0;
    for (const auto& entry : selected)
        result[n++] = entry.second;
    return result;
}

void GetMainChannelCounts(const DSP::IIOConfiguration& configuration, int& inputs, int& outputs)
{
    // Counts all channels, not just the first bus as KeyOf does, so the figures can differ from
    // the key the configuration was selected under.
    inputs = configuration.GetInputs().GetCount();
    outputs = configuration.GetOutputs().GetCount();
    ApplyChannelCountFallback(inputs, outputs);
}

void ApplyChannelCountFallback(int& inputs, int& outputs)
{
    // The two copies cover one empty side: (0,2) becomes (2,2) and (1,0) becomes (1,1).
    if (inputs == 0)
        inputs = outputs;
    if (outputs == 0)
        outputs = inputs;
    // Both can still be zero here only if both came in as zero, since otherwise one of the copies
    // above has filled the gap.
    if (inputs == 0 && outputs == 0)
        inputs = outputs = 2;
}

bool HasSeveralInputBusses(const DSP::IIOConfiguration& configuration)
{
    return configuration.GetInputBusses().GetCount() > 1;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
