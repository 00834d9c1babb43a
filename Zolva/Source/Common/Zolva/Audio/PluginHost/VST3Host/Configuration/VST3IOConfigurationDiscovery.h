#pragma once

#include <cstdint>
#include <vector>

#include "VST3/IAudioProcessor.h"
#include "VST3/IComponent.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// One audio bus of a configuration as the plug-in is told about it: active or not, and its speaker arrangement.
struct VST3BusArrangement
{
    uint8_t active;
    ::VST3::SpeakerArrangement arrangement;
};

// The arrangements of one configuration: one entry per audio bus of the component, inputs first, then outputs.
typedef std::vector<VST3BusArrangement> VST3ArrangementRecord;

// The most audio buses per side a component may claim; more, or a negative count, is a component that lies
// about itself.
const int kVST3MaxBusCount = 64;

// The most buses whose channel counts are all varied (8 counts each, 4,096 offers); with more buses only the
// first input and the first output bus vary and the others keep their default arrangements.
const int kVST3MaxSearchedBusCount = 4;

// Finds the channel configurations that the plug-in accepts: the default configuration (index 0, the buses as the
// component reports them, up to the last default-active one per side) and every configuration of the first a
// input and first b output buses for each combination of 1..8 channels per bus that setBusArrangements accepts.
// Fills the process info's configurations (default index 0, buses and channel counts updated) and one
// arrangement record per configuration. The plug-in is left at the last combination offered. False, with the
// process info and records untouched, when the component reports a bus count outside 0..kVST3MaxBusCount.
bool DiscoverVST3IOConfigurations(::VST3::IComponent& component, ::VST3::IAudioProcessor& processor,
                                  DSP::CProcessInfo& processInfo, std::vector<VST3ArrangementRecord>& records);

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
