// Built for AVX-512 (foundation) on x86-64 (see the equaliser's CMakeLists.txt); the filters call it only on
// processors that run it. Built without AVX-512, it offers nothing.

#include "FIRLanes.h"

namespace PluginsFilters {

#if defined(__AVX512F__)

FIRFunction GetAVX512FIR()
{
    return &FIRPhaseCascade<CAVX512Lanes, CAVXLanes, CSSELanes>;
}

FIRGlideFunction GetAVX512FIRGlide()
{
    return &FIRGlideLanes<CAVX512Lanes>;
}

#else

FIRFunction GetAVX512FIR()
{
    return nullptr;
}

FIRGlideFunction GetAVX512FIRGlide()
{
    return nullptr;
}

#endif

} // namespace PluginsFilters
