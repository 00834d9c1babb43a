#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"

#include <cmath>

// How the transform works. The n real samples are read as m = n/2 complex values z(j) = x(2j) + i·x(2j+1). A
// split-radix complex FFT of length m (kernel e^(+2πi·jk/m), decimation in frequency, depth first) leaves the
// spectrum Z in bit-reversed order; a bit-reversal permutation puts it in natural order; the real stage then turns
// Z into the spectrum F of the real samples, combining bins k and m - k:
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

namespace {

const double kPi = 3.14159265358979323846;
const double kSqrtHalf = 0.70710678118654752440;

int Log2(int n)
{
    int b = 0;
    while ((1 << b) < n)
        ++b;
    return b;
}

int Reverse(int x, int bits)
{
    int r = 0;
    for (int i = 0; i < bits; ++i, x >>= 1)
        r = (r << 1) | (x & 1);
    return r;
}

// The complex-stage table and the bit-reversal offsets for a complex FFT of m points (m >= 1).
void MakeComplexTable(int m, double* w, int* offsets)
{
    const double step = 2.0 * kPi / m;
    for (int j = 0; j < m / 8; ++j)
    {
        w[4 * j] = std::cos(step * j);
        w[4 * j + 1] = std::sin(step * j);
        w[4 * j + 2] = std::cos(step * (3 * j));
        w[4 * j + 3] = std::sin(step * (3 * j));
    }
    const int h = Log2(m) / 2;
    for (int x = 0; x < (1 << h); ++x)
        offsets[x] = Reverse(x, h);
}

// The real-stage table for m complex points: cos(πj/m), j < m/2.
void MakeRealTable(int m, double* c)
{
    const double step = kPi / m;
    for (int j = 0; j < m / 2; ++j)
        c[j] = std::cos(step * j);
}

// One split-radix step on the four quarters of a block at index j: the first half receives the sums for the
// half-length transform of the even bins, the third and fourth quarters the rotated differences for the bins
// 1 and 3 modulo 4. (wr, wi) is e^(+2πi·j/L), (w3r, w3i) is e^(+2πi·3j/L); the inverse conjugates both.
template <bool Inverse>
inline void Butterfly(double* p0, double* p1, double* p2, double* p3, double wr, double wi, double w3r, double w3i)
{
    const double a0r = p0[0], a0i = p0[1];
    const double a1r = p1[0], a1i = p1[1];
    const double a2r = p2[0], a2i = p2[1];
    const double a3r = p3[0], a3i = p3[1];
    p0[0] = a0r + a2r;
    p0[1] = a0i + a2i;
    p1[0] = a1r + a3r;
    p1[1] = a1i + a3i;
    const double t0r = a0r - a2r, t0i = a0i - a2i;
    const double t1r = a1r - a3r, t1i = a1i - a3i;
    double ur, ui, vr, vi;
    if (Inverse)
    {
        // u = t0 - i·t1, v = t0 + i·t1, twiddles conjugated.
        ur = t0r + t1i;
        ui = t0i - t1r;
        vr = t0r - t1i;
        vi = t0i + t1r;
        wi = -wi;
        w3i = -w3i;
    }
    else
    {
        // u = t0 + i·t1, v = t0 - i·t1.
        ur = t0r - t1i;
        ui = t0i + t1r;
        vr = t0r + t1i;
        vi = t0i - t1r;
    }
    p2[0] = ur * wr - ui * wi;
    p2[1] = ur * wi + ui * wr;
    p3[0] = vr * w3r - vi * w3i;
    p3[1] = vr * w3i + vi * w3r;
}

// The split-radix step over a block of L >= 8 complex values; `stride` is the table step for this length.
template <bool Inverse>
void SplitRadixPass(double* a, int L, const double* w, int stride)
{
    const int q = L / 4;
    double* p0 = a;
    double* p1 = a + 2 * q;
    double* p2 = a + 4 * q;
    double* p3 = a + 6 * q;
    Butterfly<Inverse>(p0, p1, p2, p3, 1.0, 0.0, 1.0, 0.0);
    for (int j = 1; j < q / 2; ++j)
    {
        const double* t = w + 4 * stride * j;
        const double c1 = t[0], s1 = t[1], c3 = t[2], s3 = t[3];
        Butterfly<Inverse>(p0 + 2 * j, p1 + 2 * j, p2 + 2 * j, p3 + 2 * j, c1, s1, c3, s3);
        // At q - j: e^(iπ/2)·conj(ω^j) and e^(i3π/2)·conj(ω^3j).
        const int k = 2 * (q - j);
        Butterfly<Inverse>(p0 + k, p1 + k, p2 + k, p3 + k, s1, c1, -s3, -c3);
    }
    const int k = 2 * (q / 2);
    Butterfly<Inverse>(p0 + k, p1 + k, p2 + k, p3 + k, kSqrtHalf, kSqrtHalf, -kSqrtHalf, kSqrtHalf);
}

// The complex FFT of L values (a power of two) into bit-reversed order. The table was built for mTable >= L points.
template <bool Inverse>
void ComplexFFT(double* a, int L, const double* w, int mTable)
{
    if (L <= 4)
    {
        if (L == 2)
        {
            const double r = a[0] - a[2], i = a[1] - a[3];
            a[0] += a[2];
            a[1] += a[3];
            a[2] = r;
            a[3] = i;
        }
        else if (L == 4)
        {
            Butterfly<Inverse>(a, a + 2, a + 4, a + 6, 1.0, 0.0, 1.0, 0.0);
            const double r = a[0] - a[2], i = a[1] - a[3];
            a[0] += a[2];
            a[1] += a[3];
            a[2] = r;
            a[3] = i;
        }
        return;
    }
    SplitRadixPass<Inverse>(a, L, w, mTable / L);
    ComplexFFT<Inverse>(a, L / 2, w, mTable);
    ComplexFFT<Inverse>(a + L, L / 4, w, mTable);
    ComplexFFT<Inverse>(a + L + L / 2, L / 4, w, mTable);
}

inline void Swap(double* a, int i, int j)
{
    const double r = a[2 * i], im = a[2 * i + 1];
    a[2 * i] = a[2 * j];
    a[2 * i + 1] = a[2 * j + 1];
    a[2 * j] = r;
    a[2 * j + 1] = im;
}

// Puts m complex values from bit-reversed into natural order; the offsets were built for a table of 2^(2·hTable)
// or 2^(2·hTable + 1) points, at least m.
void BitReverse(double* a, int m, const int* offsets, int hTable)
{
    const int b = Log2(m);
    const int h = b / 2;
    const int shift = hTable - h;
    const int size = 1 << h;
    const int odd = b & 1;
    const int high = h + odd;
    for (int x = 0; x < size; ++x)
    {
        const int rx = offsets[x] >> shift;
        for (int c = 0; c <= odd; ++c)
        {
            const int middle = c << h;
            for (int y = 0; y < size; ++y)
            {
                const int i = (x << high) | middle | y;
                const int j = ((offsets[y] >> shift) << high) | middle | rx;
                if (i < j)
                    Swap(a, i, j);
            }
        }
    }
}

// Z (natural order, m complex values) into the packed real spectrum; `stride` is the real-stage table step.
void RealForwardStage(double* a, int m, const double* c, int stride)
{
    const double r0 = a[0], i0 = a[1];
    a[0] = r0 + i0;
    a[1] = r0 - i0;
    const int half = m / 2;
    for (int k = 1; k < half; ++k)
    {
        const double wr = c[k * stride], wi = c[(half - k) * stride];
        double* pk = a + 2 * k;
        double* pm = a + 2 * (m - k);
        // A = Z(k), B = conj Z(m - k); S = (A + B)/2, D = (i/2)·W^k·(A - B).
        const double ar = pk[0], ai = pk[1], br = pm[0], bi = -pm[1];
        const double sr = 0.5 * (ar + br), si = 0.5 * (ai + bi);
        const double dr = ar - br, di = ai - bi;
        const double er = -0.5 * (wr * di + wi * dr), ei = 0.5 * (wr * dr - wi * di);
        pk[0] = sr - er;
        pk[1] = si - ei;
        pm[0] = sr + er;
        pm[1] = -(si + ei);
    }
}

// The packed real spectrum into Z (natural order), the inverse of RealForwardStage times 1.
void RealInverseStage(double* a, int m, const double* c, int stride)
{
    const double f0 = a[0], fm = a[1];
    a[0] = 0.5 * (f0 + fm);
    a[1] = 0.5 * (f0 - fm);
    const int half = m / 2;
    for (int k = 1; k < half; ++k)
    {
        const double wr = c[k * stride], wi = c[(half - k) * stride];
        double* pk = a + 2 * k;
        double* pm = a + 2 * (m - k);
        // A = F(k), B = conj F(m - k); Z(k) = S + D, Z(m - k) = conj(S - D), D = (i/2)·conj(W^k)·(A - B).
        const double ar = pk[0], ai = pk[1], br = pm[0], bi = -pm[1];
        const double sr = 0.5 * (ar + br), si = 0.5 * (ai + bi);
        const double dr = ar - br, di = ai - bi;
        const double er = -0.5 * (wr * di - wi * dr), ei = 0.5 * (wr * dr + wi * di);
        pk[0] = sr + er;
        pk[1] = si + ei;
        pm[0] = sr - er;
        pm[1] = -(si - ei);
    }
}

} // namespace

void RealFFT(int n, int direction, double* data, int* workIntegers, double* table)
{
    if (n < 2)
        return;
    if (n > 4 * workIntegers[0])
    {
        MakeComplexTable(n / 2, table, workIntegers + 2);
        workIntegers[0] = n / 4;
        workIntegers[1] = 1;
    }
    if (n > 4 * workIntegers[1])
    {
        MakeRealTable(n / 2, table + workIntegers[0]);
        workIntegers[1] = n / 4;
    }
    const int m = n / 2;
    const int mComplex = 2 * workIntegers[0];
    const int hTable = Log2(mComplex) / 2;
    const double* realTable = table + workIntegers[0];
    const int realStride = 2 * workIntegers[1] / m;
    if (direction >= 0)
    {
        if (m > 1)
        {
            ComplexFFT<false>(data, m, table, mComplex);
            BitReverse(data, m, workIntegers + 2, hTable);
        }
        RealForwardStage(data, m, realTable, realStride);
    }
    else
    {
        RealInverseStage(data, m, realTable, realStride);
        if (m > 1)
        {
            ComplexFFT<true>(data, m, table, mComplex);
            BitReverse(data, m, workIntegers + 2, hTable);
        }
    }
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
