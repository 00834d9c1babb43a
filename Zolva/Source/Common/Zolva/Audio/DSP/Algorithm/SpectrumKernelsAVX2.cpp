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

#if defined(__AVX2__)

const CSpectrumKernels* GetAVX2SpectrumKernels()
{
    static const CSpectrumKernels kernels = {"AVX2", &WindowLoop, &PowersLoop, &LoudestLoop, &LevelsLoop,
        &SplitPairsLoop, &Radix4FromPairsLoop, &Radix4Loop, &Radix2Loop, &RealSpectrumLoop};
    return &kernels;
}

#else

const CSpectrumKernels* GetAVX2SpectrumKernels()
{
    return nullptr;
}

#endif

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
