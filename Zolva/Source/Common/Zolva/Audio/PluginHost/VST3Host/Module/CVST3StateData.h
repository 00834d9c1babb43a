#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The saved state of a hosted VST 3 plug-in kept while no plug-in is loaded: the keys "version", "bypassed",
// "chunk" and "controllerChunk" as read, written back unchanged, so the saved form is the same whether the plug-in
// was loaded or not. Reading: an absent key is removed unless the stream is incremental; a chunk above the
// state-chunk limit is refused (the chunk kept so far stays, the result is false); otherwise true when "version",
// "bypassed" and "chunk" were found (the controller's chunk is optional, as for a loaded plug-in), else whether the
// stream is incremental. Not synchronised.
class CVST3StateData : public PluginHost::CHostedStateData
{
public:
    CVST3StateData();
};

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
