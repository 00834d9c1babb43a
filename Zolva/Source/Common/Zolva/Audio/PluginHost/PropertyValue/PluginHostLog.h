#pragma once

#include "Zolva/Core/Core/IMessageLog.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The log of the plug-in hosting: faults found while no skin log is at hand (a bundle refused while a state is read,
// a hosted plug-in's output gone non-finite). The owner (the plug-in editor) sets it and clears it before the log
// goes. Any thread but the audio thread (a lock serialises the writers; the log is filled one message at a time).

// Sets the log (not owned; null: none); answers the previous one.
Core::IMessageLog* SetPluginHostMessageLog(Core::IMessageLog* log);
// Adds the text as an error of level 0; nothing without a log.
void ReportPluginHostError(const char* text);
// When a hosted plug-in of the format ("VST 2", "VST 3", "Audio Unit") announces a latency above the bound the
// host compensates at the rate (DSP::GetMaxBypassLatency), says so with both figures; nothing otherwise. Called
// where the processor is set up (never on the audio thread).
void ReportHeldHostedLatency(const char* format, long long latency, double sampleRate);

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
