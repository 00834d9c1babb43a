/*
 * Probes a plug-in for the channel layouts it accepts by offering speaker arrangements and reading
 * back the buses it then reports. The buses as first reported give entry 0; the search then offers
 * combinations of channel counts for the varied buses and adds each layout not seen before. Two
 * lists grow in step, so a configuration and its arrangement record share one index, and the
 * configurations are copied into the process info only at the end. The offers change the plug-in's
 * own bus state, so the defaults must be read before the search starts.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Configuration/VST3IOConfigurationDiscovery.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3Text.h"
#include "Zolva/Audio/PluginHost/VST3Host/Configuration/VST3SpeakerArrangements.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

::VST3::BusInfo ReadVST3BusInfo(::VST3::IComponent& component, ::VST3::BusDirection direction, int index)
{
    ::VST3::BusInfo info;
    // Zeroed first because the result of getBusInfo is ignored: a call that fails without writing
    // leaves an empty name, no channels and no flags.
    std::memset(&info, 0, sizeof(info));
    component.getBusInfo(::VST3::kAudio, direction, index, info);
    return info;
}

// The configuration of the first `inputs` input and `outputs` output buses as the component reports them now.
DSP::CIOConfiguration BuildVST3Configuration(::VST3::IComponent& component, int inputs, int outputs)
{
    std::vector<DSP::CBusInfo> inputBusses(inputs);
    std::vector<DSP::CBusInfo> outputBusses(outputs);
    for (int side = 0; side < 2; ++side)
    {
        std::vector<DSP::CBusInfo>& busses = side == 0 ? inputBusses : outputBusses;
        for (int i = 0; i < static_cast<int>(busses.size()); ++i)
        {
            ::VST3::BusInfo info = ReadVST3BusInfo(component, side == 0 ? ::VST3::kInput : ::VST3::kOutput, i);
            std::string name = VST3TextToUTF8(info.name, 128);
            busses[i] = DSP::CBusInfo(name.c_str(), 0, std::max(0, static_cast<int>(info.channelCount)));
        }
    }
    return DSP::CIOConfiguration(inputs, outputs, inputBusses.empty() ? nullptr : inputBusses.data(),
                                 outputBusses.empty() ? nullptr : outputBusses.data(), nullptr);
}

} // namespace

bool DiscoverVST3IOConfigurations(::VST3::IComponent& component, ::VST3::IAudioProcessor& processor,
                                  DSP::CProcessInfo& processInfo, std::vector<VST3ArrangementRecord>& records)
{
    const int nIn = component.getBusCount(::VST3::kAudio, ::VST3::kInput);
    const int nOut = component.getBusCount(::VST3::kAudio, ::VST3::kOutput);
    // Tested before records is cleared, so a refusal leaves the caller's data as it was.
    if (nIn < 0 || nOut < 0 || nIn > kVST3MaxBusCount || nOut > kVST3MaxBusCount)
        return false;
    const int busCount = nIn + nOut;

    // The default configuration.
    VST3ArrangementRecord defaults(busCount, VST3BusArrangement{1, 0});
    int defaultInputs = 0;
    int defaultOutputs = 0;
    for (int bus = 0; bus < busCount; ++bus)
    {
        const bool input = bus < nIn;
        const int index = input ? bus : bus - nIn;
        const ::VST3::BusDirection direction = input ? ::VST3::kInput : ::VST3::kOutput;
        ::VST3::BusInfo info = ReadVST3BusInfo(component, direction, index);
        ::VST3::SpeakerArrangement arrangement = 0;
        if (processor.getBusArrangement(direction, index, arrangement) == ::VST3::kResultOk)
            defaults[bus].arrangement = arrangement;
        else
            defaults[bus].arrangement = GetVST3DefaultSpeakerArrangement(info.channelCount);
        // The record keeps each bus's own flag, but the configuration covers all buses up to the
        // last active one. With inputs active, inactive, active, the record holds 1, 0, 1 and
        // defaultInputs is 3.
        if (!(info.flags & ::VST3::BusInfo::kDefaultActive))
            defaults[bus].active = 0;
        else if (input)
            defaultInputs = index + 1;
        else
            defaultOutputs = index + 1;
    }
    std::vector<DSP::CIOConfiguration> configurations;
    // Room for the configurations commonly found; the list grows beyond it when needed.
    uint64_t expected = 256;
    // One input and one output bus give 64 offers * 1 * 1, plus the default, so 65 entries at
    // most.
    if (busCount < 3)
        expected = std::min<uint64_t>((static_cast<uint64_t>(1) << (3 * busCount)) * std::max(nIn, 1) *
                                          std::max(nOut, 1) + 1,
                                      256);
    configurations.reserve(static_cast<size_t>(expected));
    records.clear();
    configurations.push_back(BuildVST3Configuration(component, defaultInputs, defaultOutputs));
    records.push_back(defaults);

    // The search: the varied buses get every combination of 1..8 channels, the others their default arrangement.
    std::vector<int> varied;
    // Three inputs and two outputs make 5 buses, so only entries 0 and 3 vary, giving 64 offers
    // instead of 32,768.
    if (busCount <= kVST3MaxSearchedBusCount)
        for (int bus = 0; bus < busCount; ++bus)
            varied.push_back(bus);
    else
    {
        if (nIn > 0)
            varied.push_back(0);
        if (nOut > 0)
            varied.push_back(nIn);
    }
    const uint64_t combinations = static_cast<uint64_t>(1) << (3 * varied.size());
    std::vector<::VST3::SpeakerArrangement> arrangements(busCount);
    for (int bus = 0; bus < busCount; ++bus)
        arrangements[bus] = defaults[bus].arrangement;
    for (uint64_t w = 0; w < combinations; ++w)
    {
        // Each varied bus owns three bits of w, read as its channel count minus one. For w = 10,
        // binary 001 010, the first varied bus gets 3 channels and the second gets 2.
        for (size_t k = 0; k < varied.size(); ++k)
            arrangements[varied[k]] = GetVST3DefaultSpeakerArrangement(static_cast<int>((w >> (3 * k)) & 7) + 1);
        ::VST3::SpeakerArrangement* inputs = nIn > 0 ? arrangements.data() : nullptr;
        ::VST3::SpeakerArrangement* outputs = nOut > 0 ? arrangements.data() + nIn : nullptr;
        if (processor.setBusArrangements(inputs, nIn, outputs, nOut) != ::VST3::kResultOk)
            continue;
        // A side without buses runs its loop once with 0; otherwise at least one bus is kept. Two
        // inputs and one output give the pairs (1, 1) and (2, 1).
        for (int a = std::min(1, nIn); a <= nIn; ++a)
            for (int b = std::min(1, nOut); b <= nOut; ++b)
            {
                // Built from what the component reports after accepting, not from the offer, so
                // different offers can yield equal candidates. The first one found keeps its
                // record.
                DSP::CIOConfiguration candidate = BuildVST3Configuration(component, a, b);
                bool known = false;
                for (const DSP::CIOConfiguration& configuration : configurations)
                    if (configuration == candidate)
                    {
                        known = true;
                        break;
                    }
                if (known)
                    continue;
                VST3ArrangementRecord record(busCount);
                for (int bus = 0; bus < busCount; ++bus)
                {
                    record[bus].arrangement = arrangements[bus];
                    // Buses beyond the first a inputs and b outputs are recorded as inactive but
                    // keep their arrangement.
                    record[bus].active = bus < nIn ? (bus < a ? 1 : 0) : (bus - nIn < b ? 1 : 0);
                }
                configurations.push_back(candidate);
                records.push_back(record);
            }
    }

    DSP::CProcessInfo::CIOConfigurations& list = processInfo.GetIOConfigurations();
    list.GetVector().Resize(static_cast<int>(configurations.size()), true);
    for (size_t i = 0; i < configurations.size(); ++i)
        list.GetVector()[static_cast<int>(i)] = configurations[i];
    processInfo.SetDefaultIOConfigurationIndex(0);
    processInfo.UpdateBusses();
    processInfo.UpdateChannelCounts();
    return true;
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
