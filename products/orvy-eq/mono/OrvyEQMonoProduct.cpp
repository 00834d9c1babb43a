// The Mono edition's product definition: its values and its top filter.

#include "COrvyEQ.h"
#include "COrvyEQEdition.h"
#include "FourCharCode.h"

namespace PluginsFilters {

extern const COrvyEQEdition kOrvyEQEdition = {
    "Vantrel's Orvy EQ 5 (Mono)",
    "VX Orvy EQ 5 (Mono)",
    "Mono-Stereo",
    FourCharCode("2b63"),
    {{0x58, 0x7f, 0xcc, 0xf4, 0x5a, 0x2b, 0x4f, 0x59, 0x96, 0xd1, 0xfa, 0x00, 0x74, 0x04, 0xdb, 0x4d}},
    []() -> Zolva::Audio::DSP::IFilter* { return new COrvyEQ(COrvyEQ::Config{1, 1}); }};

} // namespace PluginsFilters
