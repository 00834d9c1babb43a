#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// The saved state of a hosted VST 2 plug-in kept while no plug-in is loaded: the keys "version", "bypassed",
// "uniqueID", "chunk", "programNumber", "programName" and the parameter keys p0, p1, ... as read, written back
// unchanged, so the saved form is the same whether the plug-in was loaded or not. Not synchronised.
class CVSTStateData : public PluginHost::CHostedStateData
{
public:
    CVSTStateData();

    // Reads the keys into the data object: the program keys only for a state of version 2 or more (the version
    // read, else the one stored, else 2), the parameter keys (up to the first missing index) only when there is
    // no chunk. A key that is missing is removed unless the stream is incremental; a complete (not incremental)
    // state also removes the parameter keys of an earlier read that it does not hold. A chunk above the
    // hosted-state limit is refused: the chunk kept so far stays and the result is false. True when "version",
    // "bypassed", "uniqueID" (and, from version 2, "programNumber" and "programName") were found, else whether
    // the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
