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

// The unsigned maximum of each lane (the zero-masking form: the plain one trips a false uninitialised-value warning in
// some compilers' headers; with every lane selected it is the same instruction).
inline __m512i MaxUnsigned(__m512i a, __m512i b)
{
    return _mm512_maskz_max_epu32(static_cast<__mmask16>(0xFFFF), a, b);
}

// A sample is not finite when its bits without the sign reach those of infinity: the running unsigned maximum of
// the unsigned-magnitude bits answers for the whole range at once, with four maxima in flight and no mask register
// in the loop. The last samples (fewer than 16) come in through a masked load, which reads nothing past the end.
bool HasNonFiniteSamplesAVX512(const float* samples, int count)
{
    const __m512i magnitude = _mm512_set1_epi32(0x7FFFFFFF);
    __m512i max0 = _mm512_setzero_si512();
    __m512i max1 = _mm512_setzero_si512();
    __m512i max2 = _mm512_setzero_si512();
    __m512i max3 = _mm512_setzero_si512();
    int k = 0;
    for (; k + 64 <= count; k += 64)
    {
        max0 = MaxUnsigned(max0, _mm512_and_si512(_mm512_loadu_si512(samples + k), magnitude));
        max1 = MaxUnsigned(max1, _mm512_and_si512(_mm512_loadu_si512(samples + k + 16), magnitude));
        max2 = MaxUnsigned(max2, _mm512_and_si512(_mm512_loadu_si512(samples + k + 32), magnitude));
        max3 = MaxUnsigned(max3, _mm512_and_si512(_mm512_loadu_si512(samples + k + 48), magnitude));
    }
    for (; k + 16 <= count; k += 16)
        max0 = MaxUnsigned(max0, _mm512_and_si512(_mm512_loadu_si512(samples + k), magnitude));
    if (k < count)
    {
        const __mmask16 rest = static_cast<__mmask16>((1u << (count - k)) - 1u);
        max1 = MaxUnsigned(max1, _mm512_and_si512(_mm512_maskz_loadu_epi32(rest, samples + k), magnitude));
    }
    const __m512i all = MaxUnsigned(MaxUnsigned(max0, max1), MaxUnsigned(max2, max3));
    return _mm512_cmpge_epu32_mask(all, _mm512_set1_epi32(0x7F800000)) != 0;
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
