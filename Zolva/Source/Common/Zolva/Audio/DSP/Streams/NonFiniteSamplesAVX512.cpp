// Built with AVX-512 (F) enabled on x86-64 (see the framework's CMakeLists.txt); offered only on processors that run
// it. Built without AVX-512, it offers nothing.

#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"

#if defined(__AVX512F__)
#include <immintrin.h>
#endif

namespace Zolva {
namespace Audio {
namespace DSP {

#if defined(__AVX512F__)

namespace {

bool HasNonFiniteSamplesAVX512(const float* samples, int count)
{
    const __m512i exponent = _mm512_set1_epi32(0x7F800000);
    __mmask16 found = 0;
    int k = 0;
    for (; k + 16 <= count; k += 16)
    {
        const __m512i bits = _mm512_and_si512(_mm512_loadu_si512(samples + k), exponent);
        found = static_cast<__mmask16>(found | _mm512_cmpeq_epi32_mask(bits, exponent));
    }
    if (found)
        return true;
    return HasNonFiniteSamplesPortable(samples + k, count - k);
}

} // namespace

HasNonFiniteSamplesFunction GetHasNonFiniteSamplesAVX512()
{
    return __builtin_cpu_supports("avx512f") ? &HasNonFiniteSamplesAVX512 : nullptr;
}

#else

HasNonFiniteSamplesFunction GetHasNonFiniteSamplesAVX512()
{
    return nullptr;
}

#endif

} // namespace DSP
} // namespace Audio
} // namespace Zolva
