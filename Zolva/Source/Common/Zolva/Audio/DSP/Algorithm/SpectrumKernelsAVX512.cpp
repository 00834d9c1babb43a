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

const CSpectrumKernels* GetAVX512SpectrumKernels()
{
#if defined(__AVX512F__)
    static constexpr CSpectrumKernels kernels = LoopKernels("AVX-512");
    return &kernels;
#else
    return nullptr;
#endif
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
