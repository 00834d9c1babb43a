#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The hooks of the split-radix real FFT (SplitRadixFFT.h) for arithmetic that transforms one value at a time:
// no step is done several indices at once, so the single steps start at the first index, and the bit reversal is
// the shared one. Base of the narrow arithmetic policies; a wide one (CAVXFFTOps) hides them.
struct CSingleFFTSteps
{
    // The indices j >= 1 (with their mirrors q - j) of a split-radix step with quarter q that a wide variant
    // transforms several at a time; the result is the first index left to the single steps.
    template <bool Inverse>
    static int PairedButterflies(double*, double*, double*, double*, int, const double*, int)
    {
        return 1;
    }

    // The bins k >= 1 (with their partners m - k) of the real stage that a wide variant combines several at a time;
    // the result is the first bin left to the single steps.
    template <bool Inverse>
    static int RealPairs(double*, int, const double*, int)
    {
        return 1;
    }

    // Puts m complex values from bit-reversed into natural order in wide registers, if the variant has such a
    // reordering for this length; false leaves it to the shared BitReverse. Only moves values.
    static bool WideBitReverse(double*, int)
    {
        return false;
    }
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
