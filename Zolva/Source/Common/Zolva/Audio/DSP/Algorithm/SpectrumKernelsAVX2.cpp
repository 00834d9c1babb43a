// Built for AVX2 on x86-64 (see the framework's CMakeLists.txt); GetSpectrumKernels chooses it only on processors
// that run it. Built without AVX2, it offers nothing.

#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"

#if defined(__AVX2__)
#include "Zolva/Audio/DSP/Algorithm/SpectrumLoops.h"
#endif

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

const CSpectrumKernels* GetAVX2SpectrumKernels()
{
#if defined(__AVX2__)
    static constexpr CSpectrumKernels kernels = LoopKernels("AVX2");
    return &kernels;
#else
    return nullptr;
#endif
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
