/*
 * Gives plug-ins the host's name as UTF-16, converted from a UTF-8 constant and cut to fit their
 * buffer.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3HostApplication.h"

#include <string>

#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3Text.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

::VST3::tresult CVST3HostApplication::getName(::VST3::String128 name)
{
    if (!name)
        return ::VST3::kInvalidArgument;
    const std::u16string text = VST3TextFromUTF8(kName);
    // Ends at 127 at most, which leaves room for the zero.
    size_t i = 0;
    for (; i < text.size() && i < 127; ++i)
        name[i] = text[i];
    name[i] = 0;
    return ::VST3::kResultOk;
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
