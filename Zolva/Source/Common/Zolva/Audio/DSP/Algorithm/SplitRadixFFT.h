#pragma once

// The real FFT behind RealFFT, written once over an arithmetic policy (CScalarFFTOps, CSSE2FFTOps, CAVXFFTOps) that
// supplies the butterflies. Internal to the FFT: clients call RealFFT.
//
// How the transform works. The n real samples are read as m = n/2 complex values z(j) = x(2j) + i·x(2j+1). A
// split-radix complex FFT of length m (kernel e^(+2πi·jk/m), decimation in frequency, depth first) leaves the
// spectrum Z in bit-reversed order; a bit-reversal permutation (by blocks of 4 x 4 values from 16 values on) puts
// it in natural order; the real stage then turns Z into the spectrum F of the real samples, combining bins k and
// m - k:
//   F(k) = (Z(k) + conj Z(m-k))/2 - (i/2)·W^k·(Z(k) - conj Z(m-k)),  W = e^(+iπ/m).
// The inverse runs the three steps backwards with conjugate twiddles and without any scaling.
//
// Table layout: the complex-stage table built for m points holds, for j < m/8, the four values cos θ, sin θ,
// cos 3θ, sin 3θ with θ = 2πj/m (m/2 doubles); a stage of length L reads entry j·(m/L) and obtains the twiddles of
// j > L/8 from those of L/4 - j by symmetry. The real-stage table built for m points holds cos(πj/m) for j < m/2
// (m/2 doubles); sin(πk/m) is cos(π(m/2 - k)/m). The bit-reversal offsets are the numbers below 2^h reversed in h
// bits, h = floor(log2(m)/2); a shorter transform shifts them right.

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {
namespace SplitRadixFFT {

const double kSqrtHalf = 0.70710678118654752440;

// Applies the table protocol of RealFFT for length n (builds what is missing).
void PrepareTables(int n, int* workIntegers, double* table);
// Puts m complex values from bit-reversed into natural order: in blocks of 4 x 4 values (see BitReverseBlocks), or
// index by index below 16 values. The work integers' offsets are kept for the table protocol only.
void BitReverse(double* a, int m, const int* workIntegers);

// The rows of the blocks of the bit reversal of m >= 16 complex values: index i = t·(m/4) + 4·c + s (t, s < 4)
// goes to r(s)·(m/4) + 4·R(c) + r(t), with r the reverse in 2 bits and R in log2(m) - 4 bits. So the four rows
// t·(m/4) + 4·c ... + 3 of block c, transposed with rows and columns in the order r, are the rows of block R(c).
// Calls `visit`(c, R(c)) for every block c <= R(c), in increasing c.
template <class Visit>
inline void ForEachBitReversedBlock(int m, Visit visit)
{
    const int blocks = m / 16;
    int reversed = 0;
    for (int c = 0; c < blocks; ++c)
    {
        if (c <= reversed)
            visit(c, reversed);
        // The next reversed index: add one at the top bit, carrying downwards.
        int bit = blocks >> 1;
        while (bit > 0 && (reversed & bit))
        {
            reversed ^= bit;
            bit >>= 1;
        }
        reversed |= bit;
    }
}

// Reorders m >= 16 complex values by blocks of 4 x 4 (see ForEachBitReversedBlock), one row of four values at a
// time; wide variants do the same with the rows in registers.
void BitReverseBlocks(double* a, int m);

// The split-radix step over a block of L >= 32 complex values; `stride` is the table step for this length.
template <class Ops, bool Inverse>
void Pass(double* a, int L, const double* w, int stride)
{
    const int q = L / 4;
    double* p0 = a;
    double* p1 = a + 2 * q;
    double* p2 = a + 4 * q;
    double* p3 = a + 6 * q;
    Ops::template Butterfly0<Inverse>(p0, p1, p2, p3);
    // A wide variant transforms the first indices (and their mirrors) several at a time.
    for (int j = Ops::template PairedButterflies<Inverse>(p0, p1, p2, p3, q, w, stride); j < q / 2; ++j)
    {
        const double* t = w + 4 * stride * j;
        const double c1 = t[0], s1 = t[1], c3 = t[2], s3 = t[3];
        Ops::template Butterfly<Inverse>(p0 + 2 * j, p1 + 2 * j, p2 + 2 * j, p3 + 2 * j, c1, s1, c3, s3);
        // At q - j: e^(iπ/2)·conj(ω^j) and e^(i3π/2)·conj(ω^3j).
        const int k = 2 * (q - j);
        Ops::template Butterfly<Inverse>(p0 + k, p1 + k, p2 + k, p3 + k, s1, c1, -s3, -c3);
    }
    const int k = 2 * (q / 2);
    Ops::template ButterflyEighth<Inverse>(p0 + k, p1 + k, p2 + k, p3 + k, kSqrtHalf);
}

// Transforms of 4, 8 and 16 values into bit-reversed order, with their twiddles as constants.
template <class Ops, bool Inverse>
inline void Leaf4(double* a)
{
    Ops::template Butterfly0<Inverse>(a, a + 2, a + 4, a + 6);
    Ops::Leaf2(a);
}

template <class Ops, bool Inverse>
inline void Leaf8(double* a)
{
    Ops::template Butterfly0<Inverse>(a, a + 4, a + 8, a + 12);
    Ops::template ButterflyEighth<Inverse>(a + 2, a + 6, a + 10, a + 14, kSqrtHalf);
    Leaf4<Ops, Inverse>(a);
    Ops::Leaf2(a + 8);
    Ops::Leaf2(a + 12);
}

template <class Ops, bool Inverse>
inline void Leaf16(double* a)
{
    // cos and sin of π/8 (sin and cos of 3π/8).
    const double c1 = 0.92387953251128675613, s1 = 0.38268343236508977173;
    Ops::template Butterfly0<Inverse>(a, a + 8, a + 16, a + 24);
    Ops::template Butterfly<Inverse>(a + 2, a + 10, a + 18, a + 26, c1, s1, s1, c1);
    Ops::template ButterflyEighth<Inverse>(a + 4, a + 12, a + 20, a + 28, kSqrtHalf);
    Ops::template Butterfly<Inverse>(a + 6, a + 14, a + 22, a + 30, s1, c1, -c1, -s1);
    Leaf8<Ops, Inverse>(a);
    Leaf4<Ops, Inverse>(a + 16);
    Leaf4<Ops, Inverse>(a + 24);
}

// The complex FFT of L values (a power of two) into bit-reversed order; the table was built for mTable >= L points.
template <class Ops, bool Inverse>
void ComplexFFT(double* a, int L, const double* w, int mTable)
{
    switch (L)
    {
    case 1:
        return;
    case 2:
        Ops::Leaf2(a);
        return;
    case 4:
        Leaf4<Ops, Inverse>(a);
        return;
    case 8:
        Leaf8<Ops, Inverse>(a);
        return;
    case 16:
        Leaf16<Ops, Inverse>(a);
        return;
    default:
        break;
    }
    Pass<Ops, Inverse>(a, L, w, mTable / L);
    ComplexFFT<Ops, Inverse>(a, L / 2, w, mTable);
    ComplexFFT<Ops, Inverse>(a + L, L / 4, w, mTable);
    ComplexFFT<Ops, Inverse>(a + L + L / 2, L / 4, w, mTable);
}

// The real stage over m complex values; `stride` is the real-stage table step. Bin m/2 is its own partner and stays.
template <class Ops, bool Inverse>
void RealStage(double* a, int m, const double* c, int stride)
{
    const double r0 = a[0], i0 = a[1];
    if (Inverse)
    {
        a[0] = 0.5 * (r0 + i0);
        a[1] = 0.5 * (r0 - i0);
    }
    else
    {
        a[0] = r0 + i0;
        a[1] = r0 - i0;
    }
    const int half = m / 2;
    // A wide variant combines the first bins (and their partners) several at a time.
    for (int k = Ops::template RealPairs<Inverse>(a, m, c, stride); k < half; ++k)
        Ops::template RealPair<Inverse>(a + 2 * k, a + 2 * (m - k), c[k * stride], c[(half - k) * stride]);
}

// RealFFT with the arithmetic of Ops.
template <class Ops>
void Transform(int n, int direction, double* data, int* workIntegers, double* table)
{
    if (n < 2)
        return;
    PrepareTables(n, workIntegers, table);
    const int m = n / 2;
    const int mComplex = 2 * workIntegers[0];
    const double* realTable = table + workIntegers[0];
    const int realStride = 2 * workIntegers[1] / m;
    if (direction >= 0)
    {
        ComplexFFT<Ops, false>(data, m, table, mComplex);
        if (!Ops::WideBitReverse(data, m))
            BitReverse(data, m, workIntegers);
        RealStage<Ops, false>(data, m, realTable, realStride);
    }
    else
    {
        RealStage<Ops, true>(data, m, realTable, realStride);
        ComplexFFT<Ops, true>(data, m, table, mComplex);
        if (!Ops::WideBitReverse(data, m))
            BitReverse(data, m, workIntegers);
    }
}

typedef void (*TransformFunction)(int n, int direction, double* data, int* workIntegers, double* table);

// The portable path (CScalarFFTOps), the reference of every vectorised one; same contract as RealFFT.
void PortableRealFFT(int n, int direction, double* data, int* workIntegers, double* table);

// The AVX variant, or null when its translation unit was built without AVX (it is only called on processors that
// run AVX).
TransformFunction GetAVXTransform();

// The variants this processor runs, the portable one first and the one RealFFT uses last, with a name each; chosen
// once at load time. For tests and benchmarks.
int GetVariantCount();
TransformFunction GetVariant(int index, const char** name);

} // namespace SplitRadixFFT
} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
