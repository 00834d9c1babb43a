// The Dual edition's product definition: its values and its top filter.

#include "CDualOrvyEQ.h"
#include "COrvyEQEdition.h"
#include "FourCharCode.h"

namespace PluginsFilters {

extern const COrvyEQEdition kOrvyEQEdition = {
    "Vantrel's Orvy EQ 5 (Dual)",
    "VX Orvy EQ 5 (Dual)",
    "Dual",
    FourCharCode("f4n5"),
    {{0xda, 0xa8, 0x33, 0x69, 0x6c, 0x50, 0x48, 0xe5, 0xac, 0x44, 0xb6, 0xaa, 0xc5, 0xce, 0xfe, 0x87}},
    []() -> Zolva::Audio::DSP::IFilter* { return new CDualOrvyEQ(); }};

} // namespace PluginsFilters
