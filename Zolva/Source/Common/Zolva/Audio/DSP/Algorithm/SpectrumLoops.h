#pragma once

// The loops behind CSpectrumKernels (SpectrumKernels.h). Included only by the translation units of the variants:
// everything here has internal linkage, so each unit keeps the code built with its own instruction set. The units
// are built without floating-point trap semantics (no value depends on them), so that the compiler may compute both
// sides of the selections and vectorise the loops, and without contraction into fused multiply-adds.

#include "Zolva/Audio/DSP/Algorithm/PowerDecibels.h"
#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"

#include <cfloat>
#include <cmath>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {
namespace {

void WindowLoop(double* __restrict frame, const double* __restrict window, const float* __restrict x, int count)
{
    for (int i = 0; i < count; ++i)
        frame[i] = window[i] * static_cast<double>(x[i]);
}

void PowersLoop(float* __restrict powers, const double* __restrict spectrum, int first, int end, double scale,
                float attack, float release)
{
    const double rising = static_cast<double>(attack);
    const double falling = static_cast<double>(release);
    for (int j = first; j < end; ++j)
    {
        const double re = spectrum[2 * j], im = spectrum[2 * j + 1];
        const double target = static_cast<double>(static_cast<float>(re * re + im * im)) * scale;
        const double previous = static_cast<double>(powers[j]);
        const double coefficient = target >= previous ? rising : falling;
        const float power = static_cast<float>(target + (previous - target) * coefficient);
        powers[j] = std::fabs(power) < FLT_MIN ? 0.0f : power;
    }
}

// Sixteen running maxima side by side, then the largest of them: the maximum is exact, so the result is the one
// of the loop in order.
float LoudestLoop(const float* powers, int count)
{
    const int kLanes = 16;
    float lanes[kLanes];
    for (int l = 0; l < kLanes; ++l)
        lanes[l] = 0.0f;
    int i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (int l = 0; l < kLanes; ++l)
            lanes[l] = powers[i + l] > lanes[l] ? powers[i + l] : lanes[l];
    float loudest = 0.0f;
    for (; i < count; ++i)
        loudest = powers[i] > loudest ? powers[i] : loudest;
    for (int l = 0; l < kLanes; ++l)
        loudest = lanes[l] > loudest ? lanes[l] : loudest;
    return loudest;
}

void LevelsLoop(const float* __restrict powers, int count, double threshold, double floorDb, double decay,
                double* __restrict instant, double* __restrict held)
{
    for (int i = 0; i < count; ++i)
    {
        const double level = static_cast<double>(powers[i]) >= threshold ? NormalFloatPowerDecibels(powers[i]) : floorDb;
        const double falling = held[i] - decay;
        held[i] = falling > level ? falling : level;
        instant[i] = level;
    }
}

// The complex values z(j) = x(2j) + i·x(2j + 1) of m = n/2 pairs of real samples, as their real and imaginary parts.
void SplitPairsLoop(const double* __restrict x, int m, double* __restrict re, double* __restrict im)
{
    for (int j = 0; j < m; ++j)
    {
        re[j] = x[2 * j];
        im[j] = x[2 * j + 1];
    }
}

// One radix-4 step of the self-sorting FFT (kernel e^(+2πi·jk/L)) over sequences of length L at stride s: for p <
// L/4 and q < s, the four values a, b, c, d at q + s·(p + r·L/4) become at q + s·(4p + r) the four-point transform
// (a + b + c + d, (a - c) + i(b - d), (a + c) - (b + d), (a - c) - i(b - d)), each rotated by the twiddle of its
// row, w[r - 1] at p (real parts in wr, imaginary parts in wi, L/4 values per row).
inline void Radix4Butterfly(const double* __restrict xr, const double* __restrict xi, double* __restrict yr,
                            double* __restrict yi, int in, int quarter, int out, int stride, double w1r, double w1i,
                            double w2r, double w2i, double w3r, double w3i)
{
    const double ar = xr[in], ai = xi[in];
    const double br = xr[in + quarter], bi = xi[in + quarter];
    const double cr = xr[in + 2 * quarter], ci = xi[in + 2 * quarter];
    const double dr = xr[in + 3 * quarter], di = xi[in + 3 * quarter];
    const double sacr = ar + cr, saci = ai + ci, dacr = ar - cr, daci = ai - ci;
    const double sbdr = br + dr, sbdi = bi + di, dbdr = br - dr, dbdi = bi - di;
    yr[out] = sacr + sbdr;
    yi[out] = saci + sbdi;
    // (a - c) + i(b - d) and (a - c) - i(b - d).
    const double u1r = dacr - dbdi, u1i = daci + dbdr;
    const double u3r = dacr + dbdi, u3i = daci - dbdr;
    const double u2r = sacr - sbdr, u2i = saci - sbdi;
    yr[out + stride] = u1r * w1r - u1i * w1i;
    yi[out + stride] = u1r * w1i + u1i * w1r;
    yr[out + 2 * stride] = u2r * w2r - u2i * w2i;
    yi[out + 2 * stride] = u2r * w2i + u2i * w2r;
    yr[out + 3 * stride] = u3r * w3r - u3i * w3i;
    yi[out + 3 * stride] = u3r * w3i + u3i * w3r;
}

// Radix4Butterfly for `count` consecutive q, with the four inputs and four outputs as pointers of their own, so
// that the compiler sees them apart.
inline void Radix4Row(const double* __restrict ar, const double* __restrict ai, const double* __restrict br,
                      const double* __restrict bi, const double* __restrict cr, const double* __restrict ci,
                      const double* __restrict dr, const double* __restrict di, double* __restrict y0r,
                      double* __restrict y0i, double* __restrict y1r, double* __restrict y1i, double* __restrict y2r,
                      double* __restrict y2i, double* __restrict y3r, double* __restrict y3i, int count, double w1r,
                      double w1i, double w2r, double w2i, double w3r, double w3i)
{
    for (int q = 0; q < count; ++q)
    {
        const double sacr = ar[q] + cr[q], saci = ai[q] + ci[q], dacr = ar[q] - cr[q], daci = ai[q] - ci[q];
        const double sbdr = br[q] + dr[q], sbdi = bi[q] + di[q], dbdr = br[q] - dr[q], dbdi = bi[q] - di[q];
        y0r[q] = sacr + sbdr;
        y0i[q] = saci + sbdi;
        const double u1r = dacr - dbdi, u1i = daci + dbdr;
        const double u3r = dacr + dbdi, u3i = daci - dbdr;
        const double u2r = sacr - sbdr, u2i = saci - sbdi;
        y1r[q] = u1r * w1r - u1i * w1i;
        y1i[q] = u1r * w1i + u1i * w1r;
        y2r[q] = u2r * w2r - u2i * w2i;
        y2i[q] = u2r * w2i + u2i * w2r;
        y3r[q] = u3r * w3r - u3i * w3i;
        y3i[q] = u3r * w3i + u3i * w3r;
    }
}

template <int Stride>
void Radix4AlongP(const double* __restrict xr, const double* __restrict xi, double* __restrict yr,
                  double* __restrict yi, int quarter, const double* __restrict wr, const double* __restrict wi)
{
    const int rows = quarter * Stride;
    for (int q = 0; q < Stride; ++q)
        for (int p = 0; p < quarter; ++p)
            Radix4Butterfly(xr, xi, yr, yi, Stride * p + q, rows, 4 * Stride * p + q, Stride, wr[p], wi[p],
                            wr[quarter + p], wi[quarter + p], wr[2 * quarter + p], wi[2 * quarter + p]);
}

// The first radix-4 step (stride 1) straight from the n = 2m real samples read as m pairs, x[2j] + i·x[2j + 1].
void Radix4FromPairsLoop(const double* __restrict x, double* __restrict yr, double* __restrict yi, int length,
                         const double* __restrict wr, const double* __restrict wi)
{
    const int quarter = length / 4;
    const double* __restrict b = x + 2 * quarter;
    const double* __restrict c = x + 4 * quarter;
    const double* __restrict d = x + 6 * quarter;
    for (int p = 0; p < quarter; ++p)
    {
        const double ar = x[2 * p], ai = x[2 * p + 1], br = b[2 * p], bi = b[2 * p + 1];
        const double cr = c[2 * p], ci = c[2 * p + 1], dr = d[2 * p], di = d[2 * p + 1];
        const double sacr = ar + cr, saci = ai + ci, dacr = ar - cr, daci = ai - ci;
        const double sbdr = br + dr, sbdi = bi + di, dbdr = br - dr, dbdi = bi - di;
        yr[4 * p] = sacr + sbdr;
        yi[4 * p] = saci + sbdi;
        const double u1r = dacr - dbdi, u1i = daci + dbdr;
        const double u3r = dacr + dbdi, u3i = daci - dbdr;
        const double u2r = sacr - sbdr, u2i = saci - sbdi;
        const double w1r = wr[p], w1i = wi[p], w2r = wr[quarter + p], w2i = wi[quarter + p];
        const double w3r = wr[2 * quarter + p], w3i = wi[2 * quarter + p];
        yr[4 * p + 1] = u1r * w1r - u1i * w1i;
        yi[4 * p + 1] = u1r * w1i + u1i * w1r;
        yr[4 * p + 2] = u2r * w2r - u2i * w2i;
        yi[4 * p + 2] = u2r * w2i + u2i * w2r;
        yr[4 * p + 3] = u3r * w3r - u3i * w3i;
        yi[4 * p + 3] = u3r * w3i + u3i * w3r;
    }
}

void Radix4Loop(const double* __restrict xr, const double* __restrict xi, double* __restrict yr, double* __restrict yi,
                int length, int stride, const double* __restrict wr, const double* __restrict wi)
{
    const int quarter = length / 4;
    const int rows = quarter * stride;
    if (stride >= 4)
        // Along q: contiguous loads and stores.
        for (int p = 0; p < quarter; ++p)
        {
            const int in = stride * p, out = 4 * stride * p;
            Radix4Row(xr + in, xi + in, xr + in + rows, xi + in + rows, xr + in + 2 * rows, xi + in + 2 * rows,
                      xr + in + 3 * rows, xi + in + 3 * rows, yr + out, yi + out, yr + out + stride, yi + out + stride,
                      yr + out + 2 * stride, yi + out + 2 * stride, yr + out + 3 * stride, yi + out + 3 * stride,
                      stride, wr[p], wi[p], wr[quarter + p], wi[quarter + p], wr[2 * quarter + p], wi[2 * quarter + p]);
        }
    // Along p, which the shortest strides at the start of the transform leave long (the strides are powers of
    // two); the stride as a constant, so that the loads and stores at that stride vectorise.
    else if (stride == 1)
        Radix4AlongP<1>(xr, xi, yr, yi, quarter, wr, wi);
    else
        Radix4AlongP<2>(xr, xi, yr, yi, quarter, wr, wi);
}

// The radix-2 step of the same transform: a and b at q + s·(p + r·L/2) become a + b and (a - b)·w at
// q + s·(2p + r). Along q for long strides, else along p.
void Radix2Loop(const double* __restrict xr, const double* __restrict xi, double* __restrict yr, double* __restrict yi,
                int length, int stride, const double* __restrict wr, const double* __restrict wi)
{
    const int half = length / 2;
    const int rows = half * stride;
    const bool alongQ = stride >= 8;
    const int outer = alongQ ? half : stride, inner = alongQ ? stride : half;
    for (int o = 0; o < outer; ++o)
        for (int i = 0; i < inner; ++i)
        {
            const int p = alongQ ? o : i, q = alongQ ? i : o;
            const int in = stride * p + q, out = 2 * stride * p + q;
            const double ar = xr[in], ai = xi[in], br = xr[in + rows], bi = xi[in + rows];
            const double dr = ar - br, di = ai - bi;
            yr[out] = ar + br;
            yi[out] = ai + bi;
            yr[out + stride] = dr * wr[p] - di * wi[p];
            yi[out + stride] = dr * wi[p] + di * wr[p];
        }
}

// The packed spectrum of the n = 2m real samples (RealFFT's layout) from the transform Z of their pairs, natural
// order: with S = (Z(k) + conj Z(m - k))/2 and D = Z(k) - conj Z(m - k), F(k) = S - (i/2)·W^k·D, W^k = (cos, sin)
// of πk/m, for 0 < k < m; F(0) and F(m) from Z(0).
void RealSpectrumLoop(const double* __restrict re, const double* __restrict im, int m, const double* __restrict cosines,
                      const double* __restrict sines, double* __restrict spectrum)
{
    spectrum[0] = re[0] + im[0];
    spectrum[1] = re[0] - im[0];
    for (int k = 1; k < m; ++k)
    {
        const double ar = re[k], ai = im[k], br = re[m - k], bi = -im[m - k];
        const double sr = 0.5 * (ar + br), si = 0.5 * (ai + bi);
        const double dr = ar - br, di = ai - bi;
        const double wr = cosines[k], wi = sines[k];
        // (i/2)·W·D = (-(wr·di + wi·dr), wr·dr - wi·di) / 2.
        const double er = -0.5 * (wr * di + wi * dr), ei = 0.5 * (wr * dr - wi * di);
        spectrum[2 * k] = sr - er;
        spectrum[2 * k + 1] = si - ei;
    }
}

// The kernel table of the including unit's loops, under the given variant name.
constexpr CSpectrumKernels LoopKernels(const char* name)
{
    return {name, &WindowLoop, &PowersLoop, &LoudestLoop, &LevelsLoop, &SplitPairsLoop, &Radix4FromPairsLoop,
            &Radix4Loop, &Radix2Loop, &RealSpectrumLoop};
}

} // namespace
} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
