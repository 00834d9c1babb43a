// Built with AVX2 enabled on x86-64 (see the framework's CMakeLists.txt); offered only on processors that run AVX2.
// Built without AVX2, it offers nothing.

#include "Zolva/Audio/DSP/Streams/NonFiniteSamples.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace Zolva {
namespace Audio {
namespace DSP {

#if defined(__AVX2__)

namespace {

bool HasNonFiniteSamplesAVX2(const float* samples, int count)
{
    const __m256i exponent = _mm256_set1_epi32(0x7F800000);
    __m256i found = _mm256_setzero_si256();
    int k = 0;
    for (; k + 8 <= count; k += 8)
    {
        const __m256i bits = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + k)), exponent);
        found = _mm256_or_si256(found, _mm256_cmpeq_epi32(bits, exponent));
    }
    if (!_mm256_testz_si256(found, found))
        return true;
    return HasNonFiniteSamplesPortable(samples + k, count - k);
}

} // namespace

HasNonFiniteSamplesFunction GetHasNonFiniteSamplesAVX2()
{
    return __builtin_cpu_supports("avx2") ? &HasNonFiniteSamplesAVX2 : nullptr;
}

#else

HasNonFiniteSamplesFunction GetHasNonFiniteSamplesAVX2()
{
    return nullptr;
}

#endif

} // namespace DSP
} // namespace Audio
} // namespace Zolva
