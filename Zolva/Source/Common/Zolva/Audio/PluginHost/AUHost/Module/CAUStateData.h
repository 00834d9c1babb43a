#pragma once

#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// The saved state of a hosted Audio Unit kept while no unit is loaded: the keys of the state record ("version",
// "bypassed", "auId.type", "auId.subType", "auId.manufacturer", "chunk") as read, written back unchanged, so the
// saved form is the same whether the unit was loaded or not. Reading: an absent key is removed unless the stream is
// incremental; a "chunk" that is empty, larger than 64 MiB or not a property list is ignored (the chunk kept so far
// stays) and the result is false; otherwise true when all six keys were found, else whether the stream is
// incremental. Copying copies every item. Not synchronised.
class CAUStateData : public PluginHost::CHostedStateData
{
public:
    CAUStateData();
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
