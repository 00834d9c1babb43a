// Built for AVX-512 on x86-64 (see the framework's CMakeLists.txt); GetSpectrumKernels chooses it only on processors
// that run it. Built without AVX-512, it offers nothing.

#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"

#if defined(__AVX512F__)
#include "Zolva/Audio/DSP/Algorithm/SpectrumLoops.h"
#endif

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

#if defined(__AVX512F__)

const CSpectrumKernels* GetAVX512SpectrumKernels()
{
    static const CSpectrumKernels kernels = {"AVX-512", &WindowLoop, &PowersLoop, &LoudestLoop, &LevelsLoop,
        &SplitPairsLoop, &Radix4FromPairsLoop, &Radix4Loop, &Radix2Loop, &RealSpectrumLoop};
    return &kernels;
}

#else

const CSpectrumKernels* GetAVX512SpectrumKernels()
{
    return nullptr;
}

#endif

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
