#pragma once

#if defined(__AVX__)

#include "Zolva/Audio/DSP/Algorithm/SplitRadixFFT.h"
#include "Zolva/Audio/DSP/Algorithm/TSSE2FFTOps.h"

#include <immintrin.h>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The SSE2 arithmetic of the split-radix real FFT, with the bulk of each split-radix step done two indices (and
// their two mirrors) per AVX register, and the bit reversal by blocks of 4 x 4 values in AVX registers. The
// operations per value are those of CScalarFFTOps, so the results are the same bits. Only for the translation unit
// built with AVX (RealFFTAVX.cpp), which RealFFT selects at start-up when the processor and the system support AVX.
// Stateless, reentrant, allocates nothing.
struct CAVXFFTOps : public TSSE2FFTOps<CAVXFFTOps>
{
    static __m256d Load4(const double* p) { return _mm256_loadu_pd(p); }
    static void Store4(double* p, __m256d v) { _mm256_storeu_pd(p, v); }
    // (re, im) -> (im, re) in each complex value.
    static __m256d Swap4(__m256d v) { return _mm256_permute_pd(v, 0x5); }
    static __m256d RealSign4() { return _mm256_set_pd(0.0, -0.0, 0.0, -0.0); }
    static __m256d ImagSign4() { return _mm256_set_pd(-0.0, 0.0, -0.0, 0.0); }

    // The rotation of two values by (re, im) = `w` in each half, given as its parts: `wr` = (re, re) and `wi` =
    // (im, im) per half. Built from the table with broadcast loads and blends, so that the processor's one shuffle
    // port, which these loops keep busy, only swaps data.
    struct CRotation
    {
        __m256d wr;
        __m256d wi;
    };

    // The value at `low` in the lower half and the one at `high` in the upper, each twice.
    static __m256d Halves(const double* low, const double* high)
    {
        return _mm256_blend_pd(_mm256_broadcast_sd(low), _mm256_broadcast_sd(high), 0xC);
    }

    // Two split-radix steps at once; `w1` and `w3` hold the rotations of both indices.
    template <bool Inverse>
    static void Butterfly2(double* p0, double* p1, double* p2, double* p3, const CRotation& w1, const CRotation& w3)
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
    static __m256d Rotate2(__m256d u, const CRotation& w)
    {
        const __m256d negatedWi = _mm256_xor_pd(w.wi, Inverse ? ImagSign4() : RealSign4());
        return _mm256_add_pd(_mm256_mul_pd(u, w.wr), _mm256_mul_pd(Swap4(u), negatedWi));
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
            const __m256d wr = Halves(c + k * stride, c + (k + 1) * stride);
            const __m256d wi = Halves(c + (half - k) * stride, c + (half - k - 1) * stride);
            const __m256d x = Load4(pk);
            // The partners in the order of k, k + 1, conjugated.
            const __m256d partners = Load4(pm);
            const __m256d b = _mm256_xor_pd(_mm256_permute2f128_pd(partners, partners, 0x01), ImagSign4());
            const __m256d s = _mm256_mul_pd(half4, _mm256_add_pd(x, b));
            const __m256d d = _mm256_sub_pd(x, b);
            // The rotation d·(wr + i·wi) (forward; conj(w) inverse) with its parts already swapped: swap(d)·wr +
            // d·(wi, -wi), the products and the sum of each part as in the unswapped form.
            const __m256d swappedNegatedWi = _mm256_xor_pd(wi, Inverse ? RealSign4() : ImagSign4());
            const __m256d swappedRotated =
                _mm256_add_pd(_mm256_mul_pd(Swap4(d), wr), _mm256_mul_pd(d, swappedNegatedWi));
            const __m256d e = _mm256_mul_pd(swappedRotated, halves);
            const __m256d low = Inverse ? _mm256_add_pd(s, e) : _mm256_sub_pd(s, e);
            const __m256d high = _mm256_xor_pd(Inverse ? _mm256_sub_pd(s, e) : _mm256_add_pd(s, e), ImagSign4());
            Store4(pk, low);
            Store4(pm, _mm256_permute2f128_pd(high, high, 0x01));
        }
        return k;
    }

    // The bit reversal by blocks of 4 x 4 values (SplitRadixFFT::ForEachBitReversedBlock), a row of four values in
    // two registers: the rows read in the order r, transposed, and written in the order r.
    static bool WideBitReverse(double* a, int m)
    {
        if (m < 16)
            return false;
        const int rowStride = m / 2;
        SplitRadixFFT::ForEachBitReversedBlock(m, [a, rowStride](int c, int reversed) {
            double* pc = a + 8 * c;
            double* pr = a + 8 * reversed;
            __m256d fromC[8], fromR[8];
            LoadBlock(pc, rowStride, fromC);
            LoadBlock(pr, rowStride, fromR);
            StoreBlock(pr, rowStride, fromC);
            StoreBlock(pc, rowStride, fromR);
        });
        return true;
    }

    // The rows of a block at p in the order r (0, 2, 1, 3), transposed: value x of column y goes to row y, value x,
    // as the halves (values 0 and 1, 2 and 3) of the four rows.
    static void LoadBlock(const double* p, int rowStride, __m256d* rows)
    {
        const double* r0 = p;
        const double* r1 = p + 2 * rowStride;
        const double* r2 = p + rowStride;
        const double* r3 = p + 3 * rowStride;
        const __m256d r0Low = Load4(r0), r0High = Load4(r0 + 4), r1Low = Load4(r1), r1High = Load4(r1 + 4);
        const __m256d r2Low = Load4(r2), r2High = Load4(r2 + 4), r3Low = Load4(r3), r3High = Load4(r3 + 4);
        rows[0] = _mm256_permute2f128_pd(r0Low, r1Low, 0x20);
        rows[1] = _mm256_permute2f128_pd(r2Low, r3Low, 0x20);
        rows[2] = _mm256_permute2f128_pd(r0Low, r1Low, 0x31);
        rows[3] = _mm256_permute2f128_pd(r2Low, r3Low, 0x31);
        rows[4] = _mm256_permute2f128_pd(r0High, r1High, 0x20);
        rows[5] = _mm256_permute2f128_pd(r2High, r3High, 0x20);
        rows[6] = _mm256_permute2f128_pd(r0High, r1High, 0x31);
        rows[7] = _mm256_permute2f128_pd(r2High, r3High, 0x31);
    }

    // Writes transposed rows y = 0 ... 3 at rows r(y) of the block at p.
    static void StoreBlock(double* p, int rowStride, const __m256d* rows)
    {
        Store4(p, rows[0]);
        Store4(p + 4, rows[1]);
        Store4(p + 2 * rowStride, rows[2]);
        Store4(p + 2 * rowStride + 4, rows[3]);
        Store4(p + rowStride, rows[4]);
        Store4(p + rowStride + 4, rows[5]);
        Store4(p + 3 * rowStride, rows[6]);
        Store4(p + 3 * rowStride + 4, rows[7]);
    }

    template <bool Inverse>
    static int PairedButterflies(double* p0, double* p1, double* p2, double* p3, int q, const double* w, int stride)
    {
        const __m256d allSigns = _mm256_set1_pd(-0.0);
        int j = 1;
        for (; j + 1 < q / 2; j += 2)
        {
            // Table entries (c1, s1, c3, s3) of j and j + 1.
            const double* tj = w + 4 * stride * j;
            const double* tk = w + 4 * stride * (j + 1);
            const int d = 2 * j;
            const CRotation one = {Halves(tj, tk), Halves(tj + 1, tk + 1)};
            const CRotation three = {Halves(tj + 2, tk + 2), Halves(tj + 3, tk + 3)};
            Butterfly2<Inverse>(p0 + d, p1 + d, p2 + d, p3 + d, one, three);
            // The mirrors q - j - 1 and q - j, in memory order: rotations (s1, c1) and (-s3, -c3) of j + 1, then j.
            const CRotation mirrorOne = {Halves(tk + 1, tj + 1), Halves(tk, tj)};
            const CRotation mirrorThree = {_mm256_xor_pd(Halves(tk + 3, tj + 3), allSigns),
                                           _mm256_xor_pd(Halves(tk + 2, tj + 2), allSigns)};
            const int e = 2 * (q - j - 1);
            Butterfly2<Inverse>(p0 + e, p1 + e, p2 + e, p3 + e, mirrorOne, mirrorThree);
        }
        return j;
    }
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva

#endif
