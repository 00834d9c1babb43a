#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// One plug-in a VST 2 bundle offers: the identifier to load it with (a shell's sub-plug-in; 0 for an ordinary
// plug-in) and its name.
struct VSTPluginEntry
{
    int id = 0;
    Core::CCharString name;
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
