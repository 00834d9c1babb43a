// The Stereo edition's product definition: its values and its top filter.

#include "COrvyEQStereo.h"
#include "COrvyEQEdition.h"
#include "FourCharCode.h"

namespace PluginsFilters {

extern const COrvyEQEdition kOrvyEQEdition = {
    "Vantrel's Orvy EQ 5 (Stereo)",
    "VX Orvy EQ 5 (Stereo)",
    "Mono-Stereo",
    FourCharCode("4e5k"),
    {{0xf5, 0x6d, 0xf8, 0x8f, 0xba, 0xbe, 0x47, 0x85, 0x9d, 0x16, 0x58, 0x1f, 0x0e, 0xb3, 0x32, 0xf3}},
    []() -> Zolva::Audio::DSP::IFilter* { return new COrvyEQStereo(); }};

} // namespace PluginsFilters
