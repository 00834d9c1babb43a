// The Mono edition's product definition: its values and its top filter.

#include "COrvyEQ.h"
#include "COrvyEQEdition.h"
#include "FourCharCode.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"

namespace PluginsFilters {

extern const COrvyEQEdition kOrvyEQEdition = {
    "Vantrel's Orvy EQ 5 (Mono)",
    "VX Orvy EQ 5 (Mono)",
    "Mono-Stereo",
    FourCharCode("2b63"),
    {{0x58, 0x7f, 0xcc, 0xf4, 0x5a, 0x2b, 0x4f, 0x59, 0x96, 0xd1, 0xfa, 0x00, 0x74, 0x04, 0xdb, 0x4d}}};

} // namespace PluginsFilters

namespace Zolva {
namespace Audio {
namespace Plugin {

DSP::IFilter* CreateFilter()
{
    const PluginsFilters::COrvyEQ::Config config = {1, 1};
    return new PluginsFilters::COrvyEQ(config);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
