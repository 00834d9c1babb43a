#pragma once

#if defined(__AVX__)

#include "Zolva/Audio/DSP/Algorithm/TSSE2FFTOps.h"

#include <immintrin.h>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The SSE2 arithmetic of the split-radix real FFT, with the bulk of each split-radix step done two indices (and
// their two mirrors) per AVX register. The operations per value are those of CScalarFFTOps, so the results are the
// same bits. Only for the translation unit built with AVX (RealFFTAVX.cpp), which RealFFT selects at start-up when
// the processor and the system support AVX. Stateless, reentrant, allocates nothing.
struct CAVXFFTOps : public TSSE2FFTOps<CAVXFFTOps>
{
    static __m256d Load4(const double* p) { return _mm256_loadu_pd(p); }
    static void Store4(double* p, __m256d v) { _mm256_storeu_pd(p, v); }
    // (re, im) -> (im, re) in each complex value.
    static __m256d Swap4(__m256d v) { return _mm256_permute_pd(v, 0x5); }
    static __m256d RealSign4() { return _mm256_set_pd(0.0, -0.0, 0.0, -0.0); }
    static __m256d ImagSign4() { return _mm256_set_pd(-0.0, 0.0, -0.0, 0.0); }

    // Two split-radix steps at once; `w1` and `w3` hold the rotations (re, im) of both indices.
    template <bool Inverse>
    static void Butterfly2(double* p0, double* p1, double* p2, double* p3, __m256d w1, __m256d w3)
    {
        const __m256d a0 = Load4(p0), a1 = Load4(p1), a2 = Load4(p2), a3 = Load4(p3);
        Store4(p0, _mm256_add_pd(a0, a2));
        Store4(p1, _mm256_add_pd(a1, a3));
        const __m256d t0 = _mm256_sub_pd(a0, a2);
        const __m256d it1 = _mm256_xor_pd(Swap4(_mm256_sub_pd(a1, a3)), RealSign4());
        const __m256d u = Inverse ? _mm256_sub_pd(t0, it1) : _mm256_add_pd(t0, it1);
        const __m256d v = Inverse ? _mm256_add_pd(t0, it1) : _mm256_sub_pd(t0, it1);
        Store4(p2, Rotate2<Inverse>(u, w1));
        Store4(p3, Rotate2<Inverse>(v, w3));
    }

    // u·w as u·(wr, wr) + swap(u)·(-wi, wi); the inverse rotates by conj(w).
    template <bool Inverse>
    static __m256d Rotate2(__m256d u, __m256d w)
    {
        const __m256d wr = _mm256_movedup_pd(w);
        const __m256d wi = _mm256_permute_pd(w, 0xF);
        const __m256d negatedWi = _mm256_xor_pd(wi, Inverse ? ImagSign4() : RealSign4());
        return _mm256_add_pd(_mm256_mul_pd(u, wr), _mm256_mul_pd(Swap4(u), negatedWi));
    }

    // The real stage for bins k, k + 1 and their partners m - k, m - k - 1, two bins per register (see
    // CScalarFFTOps::RealPair).
    template <bool Inverse>
    static int RealPairs(double* a, int m, const double* c, int stride)
    {
        const int half = m / 2;
        const __m256d halves = _mm256_set_pd(0.5, -0.5, 0.5, -0.5);
        const __m256d half4 = _mm256_set1_pd(0.5);
        int k = 1;
        for (; k + 1 < half; k += 2)
        {
            double* pk = a + 2 * k;
            double* pm = a + 2 * (m - k - 1);
            const __m256d wr = _mm256_set_pd(c[(k + 1) * stride], c[(k + 1) * stride], c[k * stride], c[k * stride]);
            const __m256d wi = _mm256_set_pd(c[(half - k - 1) * stride], c[(half - k - 1) * stride],
                                             c[(half - k) * stride], c[(half - k) * stride]);
            const __m256d x = Load4(pk);
            // The partners in the order of k, k + 1, conjugated.
            const __m256d partners = Load4(pm);
            const __m256d b = _mm256_xor_pd(_mm256_permute2f128_pd(partners, partners, 0x01), ImagSign4());
            const __m256d s = _mm256_mul_pd(half4, _mm256_add_pd(x, b));
            const __m256d d = _mm256_sub_pd(x, b);
            const __m256d negatedWi = _mm256_xor_pd(wi, Inverse ? ImagSign4() : RealSign4());
            const __m256d rotated = _mm256_add_pd(_mm256_mul_pd(d, wr), _mm256_mul_pd(Swap4(d), negatedWi));
            const __m256d e = _mm256_mul_pd(Swap4(rotated), halves);
            const __m256d low = Inverse ? _mm256_add_pd(s, e) : _mm256_sub_pd(s, e);
            const __m256d high = _mm256_xor_pd(Inverse ? _mm256_sub_pd(s, e) : _mm256_add_pd(s, e), ImagSign4());
            Store4(pk, low);
            Store4(pm, _mm256_permute2f128_pd(high, high, 0x01));
        }
        return k;
    }

    template <bool Inverse>
    static int PairedButterflies(double* p0, double* p1, double* p2, double* p3, int q, const double* w, int stride)
    {
        const __m256d allSigns = _mm256_set1_pd(-0.0);
        int j = 1;
        for (; j + 1 < q / 2; j += 2)
        {
            // Table entries (c1, s1, c3, s3) of j and j + 1.
            const __m256d tj = Load4(w + 4 * stride * j);
            const __m256d tk = Load4(w + 4 * stride * (j + 1));
            const int d = 2 * j;
            Butterfly2<Inverse>(p0 + d, p1 + d, p2 + d, p3 + d, _mm256_permute2f128_pd(tj, tk, 0x20),
                                _mm256_permute2f128_pd(tj, tk, 0x31));
            // The mirrors q - j - 1 and q - j, in memory order: rotations (s1, c1) and (-s3, -c3) of j + 1, then j.
            const __m256d one = Swap4(_mm256_permute2f128_pd(tk, tj, 0x20));
            const __m256d three = _mm256_xor_pd(Swap4(_mm256_permute2f128_pd(tk, tj, 0x31)), allSigns);
            const int e = 2 * (q - j - 1);
            Butterfly2<Inverse>(p0 + e, p1 + e, p2 + e, p3 + e, one, three);
        }
        return j;
    }
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva

#endif
