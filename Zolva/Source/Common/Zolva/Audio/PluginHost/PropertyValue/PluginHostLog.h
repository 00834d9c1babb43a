#pragma once

namespace Zolva {
namespace Core {
class IMessageLog;
}
} // namespace Zolva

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

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
