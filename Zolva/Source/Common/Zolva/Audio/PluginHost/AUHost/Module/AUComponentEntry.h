#pragma once

#include "Zolva/Audio/PluginHost/AUHost/Module/AUComponentId.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// One Audio Unit of a component bundle as the load dialog lists it: its identity and its display name (UTF-8).
struct AUComponentEntry
{
    AUComponentId id;
    Core::CCharString name;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
