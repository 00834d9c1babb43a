#pragma once

#include "Zolva/Audio/DSP/Algorithm/TFFT.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The forward real FFT of the spectrum analyser, for display values: the packed spectrum of RealFFT's layout
// (data[0] = R(0), data[1] = R(n/2), data[2k] = R(k), data[2k + 1] = I(k)), equal to RealFFT's within rounding but
// not bit for bit. Up to kMaxOwnCount points the n real samples are read as n/2 complex pairs, transformed by a
// self-sorting radix-4 FFT (one radix-2 step last where log2(n/2) is odd) over separate real and imaginary parts,
// which every step runs in the widest vectors of GetSpectrumKernels, then combined into the spectrum of the real
// samples: faster than RealFFT there. Longer transforms, whose two work sequences no longer fit the first-level
// cache, run RealFFT, whose depth-first order keeps them in it. RealFFT stays the transform of everything else,
// whose bits matter.
//
// SetCount sizes the twiddle tables and the work areas for one length (it allocates: at set-up, never per block);
// Forward allocates nothing and locks nothing. A copy transforms without set-up. No lock of its own.
class CSpectrumFFT
{
public:
    // The longest transform of its own.
    static const int kMaxOwnCount = 2048;

    CSpectrumFFT();

    // n a power of two of at least 2; other values (and 0) leave the object without a length, when Forward does
    // nothing. The same length again changes nothing.
    void SetCount(int n);
    int GetCount() const { return m_Size; }

    // The packed spectrum of the n samples at `data`, in place.
    void Forward(double* data);

private:
    // One step of the complex transform: its radix (2 or 4), sequence length and stride, and where its twiddles
    // start in the tables.
    struct CStep
    {
        int radix;
        int length;
        int stride;
        int twiddles;
    };

    int m_Size;
    Zolva::Core::TDynamicVector<CStep> m_Steps;
    // The steps' twiddles, real and imaginary parts.
    Zolva::Core::TDynamicVector<double> m_TwiddlesRe;
    Zolva::Core::TDynamicVector<double> m_TwiddlesIm;
    // cos and sin of πk/m for k < m = n/2.
    Zolva::Core::TDynamicVector<double> m_Cosines;
    Zolva::Core::TDynamicVector<double> m_Sines;
    // Two sequences of m complex values, real then imaginary parts, that the steps pass between them.
    Zolva::Core::TDynamicVector<double> m_Work;
    // RealFFT's work areas, for the longer transforms.
    TFFT<double> m_LongFFT;
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
