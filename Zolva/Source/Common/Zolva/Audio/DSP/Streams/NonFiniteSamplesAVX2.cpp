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

// A sample is not finite when its bits without the sign reach those of infinity: the running unsigned maximum of
// the magnitude bits answers for the whole range at once, with four maxima in flight. The last samples (fewer than
// 8) come in through a masked load, which reads nothing past the end.
bool HasNonFiniteSamplesAVX2(const float* samples, int count)
{
    const __m256i magnitude = _mm256_set1_epi32(0x7FFFFFFF);
    __m256i max0 = _mm256_setzero_si256();
    __m256i max1 = _mm256_setzero_si256();
    __m256i max2 = _mm256_setzero_si256();
    __m256i max3 = _mm256_setzero_si256();
    int k = 0;
    for (; k + 32 <= count; k += 32)
    {
        const __m256i* data = reinterpret_cast<const __m256i*>(samples + k);
        max0 = _mm256_max_epu32(max0, _mm256_and_si256(_mm256_loadu_si256(data), magnitude));
        max1 = _mm256_max_epu32(max1, _mm256_and_si256(_mm256_loadu_si256(data + 1), magnitude));
        max2 = _mm256_max_epu32(max2, _mm256_and_si256(_mm256_loadu_si256(data + 2), magnitude));
        max3 = _mm256_max_epu32(max3, _mm256_and_si256(_mm256_loadu_si256(data + 3), magnitude));
    }
    for (; k + 8 <= count; k += 8)
        max0 = _mm256_max_epu32(
            max0, _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + k)), magnitude));
    if (k < count)
    {
        // Lanes below the rest get an all-ones mask (their sign bit selects them).
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i rest = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - k), lanes);
        max1 = _mm256_max_epu32(
            max1, _mm256_and_si256(_mm256_maskload_epi32(reinterpret_cast<const int*>(samples + k), rest), magnitude));
    }
    const __m256i all = _mm256_max_epu32(_mm256_max_epu32(max0, max1), _mm256_max_epu32(max2, max3));
    // Not finite where the maximum is at least infinity's bits, that is where max(all, infinity) equals all.
    const __m256i infinity = _mm256_set1_epi32(0x7F800000);
    const __m256i reached = _mm256_cmpeq_epi32(_mm256_max_epu32(all, infinity), all);
    return !_mm256_testz_si256(reached, reached);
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
