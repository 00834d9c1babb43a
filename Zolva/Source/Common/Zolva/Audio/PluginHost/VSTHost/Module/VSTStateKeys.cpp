#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTStateKeys.h"

#include <cstdio>

namespace Zolva {
namespace Audio {
namespace VSTHost {

void FormatVSTParameterKey(int index, char (&key)[kVSTParameterKeyBytes])
{
    std::snprintf(key, sizeof(key), "p%d", index);
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
