#pragma once

#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

// One plug-in that a plug-in file offers, as the load dialogs list it: the name shown to the user and the identity
// by which its kind loads it (CHostedPluginKind), in the kind's own text form.
struct SHostedPluginEntry
{
    std::string name;
    std::string identity;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
