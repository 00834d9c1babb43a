#pragma once

#include "Zolva/Audio/DSP/Algorithm/CSingleFFTSteps.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The arithmetic of the split-radix real FFT (SplitRadixFFT.h) in plain double operations: the portable path and
// the reference that every vectorised variant matches bit for bit. Complex values are interleaved (re, im) pairs.
// Stateless; all members are static, reentrant and allocate nothing.
struct CScalarFFTOps : public CSingleFFTSteps
{
    // One split-radix step on the four quarters p0 … p3 of a block at one index: p0, p1 receive the sums a0 + a2
    // and a1 + a3; with t0 = a0 - a2 and t1 = a1 - a3, p2 receives u = t0 + i·t1 rotated by (wr, wi) and p3
    // receives v = t0 - i·t1 rotated by (w3r, w3i). The inverse swaps the signs of i·t1 and conjugates the
    // rotations.
    template <bool Inverse>
    static void SplitSums(double* p0, double* p1, double* p2, double* p3, double& ur, double& ui, double& vr,
                          double& vi)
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
        if (Inverse)
        {
            ur = t0r + t1i;
            ui = t0i - t1r;
            vr = t0r - t1i;
            vi = t0i + t1r;
        }
        else
        {
            ur = t0r - t1i;
            ui = t0i + t1r;
            vr = t0r + t1i;
            vi = t0i - t1r;
        }
    }

    template <bool Inverse>
    static void Butterfly(double* p0, double* p1, double* p2, double* p3, double wr, double wi, double w3r,
                          double w3i)
    {
        double ur, ui, vr, vi;
        SplitSums<Inverse>(p0, p1, p2, p3, ur, ui, vr, vi);
        if (Inverse)
        {
            wi = -wi;
            w3i = -w3i;
        }
        p2[0] = ur * wr - ui * wi;
        p2[1] = ur * wi + ui * wr;
        p3[0] = vr * w3r - vi * w3i;
        p3[1] = vr * w3i + vi * w3r;
    }

    // The step with both rotations 1.
    template <bool Inverse>
    static void Butterfly0(double* p0, double* p1, double* p2, double* p3)
    {
        double ur, ui, vr, vi;
        SplitSums<Inverse>(p0, p1, p2, p3, ur, ui, vr, vi);
        p2[0] = ur;
        p2[1] = ui;
        p3[0] = vr;
        p3[1] = vi;
    }

    // The step with the rotations e^(iπ/4) = r·(1 + i) and e^(i3π/4) = r·(-1 + i), r = `sqrtHalf`.
    template <bool Inverse>
    static void ButterflyEighth(double* p0, double* p1, double* p2, double* p3, double sqrtHalf)
    {
        double ur, ui, vr, vi;
        SplitSums<Inverse>(p0, p1, p2, p3, ur, ui, vr, vi);
        if (Inverse)
        {
            p2[0] = sqrtHalf * (ur + ui);
            p2[1] = sqrtHalf * (ui - ur);
            p3[0] = -sqrtHalf * (vr - vi);
            p3[1] = -sqrtHalf * (vr + vi);
        }
        else
        {
            p2[0] = sqrtHalf * (ur - ui);
            p2[1] = sqrtHalf * (ur + ui);
            p3[0] = -sqrtHalf * (vr + vi);
            p3[1] = sqrtHalf * (vr - vi);
        }
    }

    // The transform of two values: (a0 + a1, a0 - a1).
    static void Leaf2(double* a)
    {
        const double r = a[0] - a[2], i = a[1] - a[3];
        a[0] += a[2];
        a[1] += a[3];
        a[2] = r;
        a[3] = i;
    }

    // The real stage for bins k (at pk) and m - k (at pm), W^k = (wr, wi). Forward, from the complex spectrum Z:
    // with A = Z(k), B = conj Z(m - k), S = (A + B)/2 and E = (i/2)·W^k·(A - B), pk = S - E and pm = conj(S + E).
    // Inverse, from the real spectrum F: with A = F(k), B = conj F(m - k) and E = (i/2)·conj(W^k)·(A - B),
    // pk = S + E and pm = conj(S - E).
    template <bool Inverse>
    static void RealPair(double* pk, double* pm, double wr, double wi)
    {
        const double ar = pk[0], ai = pk[1], br = pm[0], bi = -pm[1];
        const double sr = 0.5 * (ar + br), si = 0.5 * (ai + bi);
        const double dr = ar - br, di = ai - bi;
        if (Inverse)
        {
            const double er = -0.5 * (wr * di - wi * dr), ei = 0.5 * (wr * dr + wi * di);
            pk[0] = sr + er;
            pk[1] = si + ei;
            pm[0] = sr - er;
            pm[1] = -(si - ei);
        }
        else
        {
            const double er = -0.5 * (wr * di + wi * dr), ei = 0.5 * (wr * dr - wi * di);
            pk[0] = sr - er;
            pk[1] = si - ei;
            pm[0] = sr + er;
            pm[1] = -(si + ei);
        }
    }
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
