#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The loops of the FFT analyser (TFFTAnalyzer) over whole frames and curves, each in a form that compilers
// vectorise, built once per instruction set (SpectrumKernels.cpp for the processor the framework is built for,
// SpectrumKernelsAVX2.cpp, SpectrumKernelsAVX512.cpp) from the same source (SpectrumLoops.h). Every variant gives
// the bits of the plain element-by-element loop: the same operations per element in the same order, no fused
// multiply-add, no reordered sums. Stateless; none allocates or locks; any thread.
struct CSpectrumKernels
{
    const char* name;
    // frame[i] = window[i] · x[i] for i < count.
    void (*window)(double* frame, const double* window, const float* x, int count);
    // The power of each bin j, first <= j < end, of a packed spectrum (real part at 2j, imaginary part at 2j + 1)
    // follows its squared magnitude times `scale`: towards it with `attack` when it rises, else with `release`,
    // in double precision, stored as a float; a result of magnitude below FLT_MIN is stored as 0.
    void (*powers)(float* powers, const double* spectrum, int first, int end, double scale, float attack,
                   float release);
    // The largest of `count` powers, 0 when none is above 0 (not-a-number values are passed over).
    float (*loudest)(const float* powers, int count);
    // The level step of the curve update for `count` bins: each bin's level is NormalPowerDecibels(power) where the
    // power is at or above `threshold` (> 0), else `floorDb`; `instant` receives the levels and `held` falls by
    // `decay` and is raised to the level where that is higher. The powers are zero or positive normal numbers.
    void (*levels)(const float* powers, int count, double threshold, double floorDb, double decay, double* instant,
                   double* held);

    // The steps of CSpectrumFFT. `pairs`: re[j] = x[2j], im[j] = x[2j + 1] for j < m. `radix4` and `radix2`: one
    // step of the self-sorting complex FFT (kernel e^(+2πi·jk/L)) from (xr, xi) into (yr, yi) for sequences of
    // `length` L at `stride` s, with the step's twiddles: for the radix-4 step, rows r = 1, 2, 3 of L/4 values
    // e^(2πi·rp/L) one after the other, for the radix-2 step one row of L/2 values e^(2πi·p/L), real parts in wr,
    // imaginary parts in wi. `realSpectrum`: the packed spectrum of RealFFT's layout of 2m real samples from the
    // transform (re, im) of their m pairs, with cos and sin of πk/m for k < m.
    void (*pairs)(const double* x, int m, double* re, double* im);
    // `radix4` of the first step (length m, stride 1) straight from the 2m samples, read as `pairs` reads them.
    void (*radix4FromPairs)(const double* x, double* yr, double* yi, int length, const double* wr, const double* wi);
    void (*radix4)(const double* xr, const double* xi, double* yr, double* yi, int length, int stride,
                   const double* wr, const double* wi);
    void (*radix2)(const double* xr, const double* xi, double* yr, double* yi, int length, int stride,
                   const double* wr, const double* wi);
    void (*realSpectrum)(const double* re, const double* im, int m, const double* cosines, const double* sines,
                         double* spectrum);
};

// The loops TFFTAnalyzer runs: the widest variant this processor runs, chosen once at load time (before that, the
// variant built for the framework's own target).
const CSpectrumKernels& GetSpectrumKernels();

// The variants this processor runs, the framework's own target first and the one GetSpectrumKernels answers last;
// null outside 0 ... count - 1. For tests and benchmarks.
int GetSpectrumKernelsCount();
const CSpectrumKernels* GetSpectrumKernelsVariant(int index);

// The variants of the instruction-set units; null where the unit was built without its instruction set.
const CSpectrumKernels* GetAVX2SpectrumKernels();
const CSpectrumKernels* GetAVX512SpectrumKernels();

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
