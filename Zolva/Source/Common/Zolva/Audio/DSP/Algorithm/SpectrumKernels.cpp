// Built without floating-point trap semantics and without contraction (see the framework's CMakeLists.txt), as the
// units of the other variants are.

#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"

#include "Zolva/Audio/DSP/Algorithm/SpectrumLoops.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

constexpr CSpectrumKernels kBaseKernels = LoopKernels("base");

struct CKernelVariants
{
    CKernelVariants() : count(0)
    {
        Add(&kBaseKernels);
#if defined(__x86_64__) || defined(__i386__)
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2"))
            Add(GetAVX2SpectrumKernels());
        if (__builtin_cpu_supports("avx512f"))
            Add(GetAVX512SpectrumKernels());
#endif
    }

    void Add(const CSpectrumKernels* kernels)
    {
        if (kernels)
            list[count++] = kernels;
    }

    const CSpectrumKernels* list[3];
    int count;
};

// Filled at load time: the processor's features are read once, before any analysis.
const CKernelVariants g_Variants;

} // namespace

const CSpectrumKernels& GetSpectrumKernels()
{
    // Before the load-time selection (from another library's static initialiser) the base variant runs; all
    // variants give the same bits.
    return g_Variants.count > 0 ? *g_Variants.list[g_Variants.count - 1] : kBaseKernels;
}

int GetSpectrumKernelsCount()
{
    return g_Variants.count;
}

const CSpectrumKernels* GetSpectrumKernelsVariant(int index)
{
    return index >= 0 && index < g_Variants.count ? g_Variants.list[index] : nullptr;
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
