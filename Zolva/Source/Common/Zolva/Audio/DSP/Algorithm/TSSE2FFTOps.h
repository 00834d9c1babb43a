#pragma once

#if defined(__SSE2__)

#include "Zolva/Audio/DSP/Algorithm/CSingleFFTSteps.h"

#include <emmintrin.h>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The arithmetic of the split-radix real FFT (SplitRadixFFT.h) with SSE2, one complex value per register. Every
// member computes exactly the operations of CScalarFFTOps, in the same order and rounding (a - b as a + (-b),
// products and sums with their operands swapped, both exact rewrites), so both give the same bits. SSE2 is part of
// every x86-64 processor, so this path needs no run-time selection. Stateless, reentrant, allocates nothing.
//
// `Variant` only separates the instances: a translation unit built for another instruction set (CAVXFFTOps) gets
// its own copies of these inline members instead of sharing, at link time, code that needs that instruction set.
template <class Variant>
struct TSSE2FFTOps : public CSingleFFTSteps
{
    static __m128d Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, __m128d v) { _mm_storeu_pd(p, v); }
    // (re, im) -> (im, re)
    static __m128d Swap(__m128d v) { return _mm_shuffle_pd(v, v, 1); }
    // The sign bit of the real or of the imaginary lane.
    static __m128d RealSign() { return _mm_set_pd(0.0, -0.0); }
    static __m128d ImagSign() { return _mm_set_pd(-0.0, 0.0); }
    // i·t = (-t.im, t.re)
    static __m128d MulI(__m128d t) { return _mm_xor_pd(Swap(t), RealSign()); }
    // u·(wr + i·wi) as u·(wr, wr) + swap(u)·(-wi, wi), with `negatedWi` = (-wi, wi).
    static __m128d Rotate(__m128d u, __m128d wr, __m128d negatedWi)
    {
        return _mm_add_pd(_mm_mul_pd(u, wr), _mm_mul_pd(Swap(u), negatedWi));
    }

    template <bool Inverse>
    static void SplitSums(double* p0, double* p1, double* p2, double* p3, __m128d& u, __m128d& v)
    {
        const __m128d a0 = Load(p0), a1 = Load(p1), a2 = Load(p2), a3 = Load(p3);
        Store(p0, _mm_add_pd(a0, a2));
        Store(p1, _mm_add_pd(a1, a3));
        const __m128d t0 = _mm_sub_pd(a0, a2);
        const __m128d it1 = MulI(_mm_sub_pd(a1, a3));
        if (Inverse)
        {
            u = _mm_sub_pd(t0, it1);
            v = _mm_add_pd(t0, it1);
        }
        else
        {
            u = _mm_add_pd(t0, it1);
            v = _mm_sub_pd(t0, it1);
        }
    }

    template <bool Inverse>
    static void Butterfly(double* p0, double* p1, double* p2, double* p3, double wr, double wi, double w3r,
                          double w3i)
    {
        __m128d u, v;
        SplitSums<Inverse>(p0, p1, p2, p3, u, v);
        if (Inverse)
        {
            wi = -wi;
            w3i = -w3i;
        }
        Store(p2, Rotate(u, _mm_set1_pd(wr), _mm_set_pd(wi, -wi)));
        Store(p3, Rotate(v, _mm_set1_pd(w3r), _mm_set_pd(w3i, -w3i)));
    }

    template <bool Inverse>
    static void Butterfly0(double* p0, double* p1, double* p2, double* p3)
    {
        __m128d u, v;
        SplitSums<Inverse>(p0, p1, p2, p3, u, v);
        Store(p2, u);
        Store(p3, v);
    }

    template <bool Inverse>
    static void ButterflyEighth(double* p0, double* p1, double* p2, double* p3, double sqrtHalf)
    {
        __m128d u, v;
        SplitSums<Inverse>(p0, p1, p2, p3, u, v);
        const __m128d ur = _mm_unpacklo_pd(u, u), ui = _mm_unpackhi_pd(u, u);
        const __m128d vr = _mm_unpacklo_pd(v, v), vi = _mm_unpackhi_pd(v, v);
        const __m128d r = _mm_set1_pd(sqrtHalf);
        if (Inverse)
        {
            // (r·(ur + ui), r·(ui - ur)) and (-r·(vr - vi), -r·(vr + vi)).
            Store(p2, _mm_mul_pd(_mm_add_pd(ui, _mm_xor_pd(ur, ImagSign())), r));
            Store(p3, _mm_mul_pd(_mm_add_pd(vr, _mm_xor_pd(vi, RealSign())), _mm_set1_pd(-sqrtHalf)));
        }
        else
        {
            // (r·(ur - ui), r·(ur + ui)) and (-r·(vr + vi), r·(vr - vi)).
            Store(p2, _mm_mul_pd(_mm_add_pd(ur, _mm_xor_pd(ui, RealSign())), r));
            Store(p3, _mm_mul_pd(_mm_add_pd(vr, _mm_xor_pd(vi, ImagSign())), _mm_set_pd(sqrtHalf, -sqrtHalf)));
        }
    }

    static void Leaf2(double* a)
    {
        const __m128d a0 = Load(a), a1 = Load(a + 2);
        Store(a, _mm_add_pd(a0, a1));
        Store(a + 2, _mm_sub_pd(a0, a1));
    }

    template <bool Inverse>
    static void RealPair(double* pk, double* pm, double wr, double wi)
    {
        const __m128d a = Load(pk);
        const __m128d b = _mm_xor_pd(Load(pm), ImagSign());
        const __m128d half = _mm_set1_pd(0.5);
        const __m128d s = _mm_mul_pd(half, _mm_add_pd(a, b));
        const __m128d d = _mm_sub_pd(a, b);
        // X = W·d forward, conj(W)·d inverse; E = (-X.im, X.re)·0.5 = swap(X)·(-0.5, 0.5).
        const __m128d x = Rotate(d, _mm_set1_pd(wr), Inverse ? _mm_set_pd(-wi, wi) : _mm_set_pd(wi, -wi));
        const __m128d e = _mm_mul_pd(Swap(x), _mm_set_pd(0.5, -0.5));
        if (Inverse)
        {
            Store(pk, _mm_add_pd(s, e));
            Store(pm, _mm_xor_pd(_mm_sub_pd(s, e), ImagSign()));
        }
        else
        {
            Store(pk, _mm_sub_pd(s, e));
            Store(pm, _mm_xor_pd(_mm_add_pd(s, e), ImagSign()));
        }
    }
};

class CSSE2Variant;
typedef TSSE2FFTOps<CSSE2Variant> CSSE2FFTOps;

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva

#endif
