#pragma once

#include "VST2/AEffect.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

class CVSTHostParamAdapter;

// The host callback handed to every VST 2 entry point: answers the plug-in's requests for the host's version,
// identity and capabilities, the sample rate, block size and time of its processor, and takes its parameter
// reports, resize requests and outgoing MIDI. The adapter is the instance's resvd1; before it is attached (ready)
// the callback answers with defaults. Any thread: it takes no lock of its own; on the audio thread inside a block
// the parameter reports never wait (a busy event keeps them pending until the block's end or a later block).
VstIntPtr HostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);

// The plug-in identifier the host callback reports (audioMasterCurrentId): the one requested while
// CallVSTEntryPoint runs, 0 otherwise.
VstInt32 GetCurrentShellId();

// Calls the entry point with HostCallback while the current shell identifier is the plug-in identifier, under a
// process-wide lock (the identifier is one for the process): entry calls never overlap.
AEffect* CallVSTEntryPoint(VSTPluginMainProc entry, VstInt32 pluginId);

// Hands a parameter report to the parameter: audioMasterAutomate as a value change, audioMasterBeginEdit as an
// edit begun, any other opcode as an edit ended. Waits for the event's lock: not for the audio thread in a block.
void NotifyVSTParameterReport(CVSTHostParamAdapter& parameter, VstInt32 opcode);

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
