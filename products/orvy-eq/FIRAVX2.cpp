// Built for AVX2 on x86-64 (see the equaliser's CMakeLists.txt); the filters call it only on processors that run
// it. Built without AVX2, it offers nothing.

#include "FIRLanes.h"

namespace PluginsFilters {

#if defined(__AVX2__)

namespace {

void FIRAVX2(const float* kernel, int taps, const float* input, int count, float gain, float* output, int stride,
             float* work)
{
    int k = 0;
    // Long stretches read aligned copies of the input; copying pays off from a few groups on.
    if (count >= 64)
    {
        int copyStride = 0;
        const float* copies = ShiftedCopies<CAVXLanes>(taps, input, count, work, copyStride);
        k = FIRShiftedVectors<CAVXLanes, 8>(kernel, taps, copies, copyStride, k, count, gain, output, stride);
        k = FIRShiftedVectors<CAVXLanes, 1>(kernel, taps, copies, copyStride, k, count, gain, output, stride);
    }
    k = FIRVectors<CAVXLanes, 4>(kernel, taps, input, k, count, gain, output, stride);
    k = FIRVectors<CAVXLanes, 1>(kernel, taps, input, k, count, gain, output, stride);
    // The glide's four-sample steps and short ends.
    k = FIRVectors<CSSELanes, 1>(kernel, taps, input, k, count, gain, output, stride);
    FIRScalar(kernel, taps, input, k, count, gain, output, stride);
}

} // namespace

FIRFunction GetAVX2FIR()
{
    return &FIRAVX2;
}

FIRGlideFunction GetAVX2FIRGlide()
{
    return &FIRGlideLanes<CAVXLanes>;
}

#else

FIRFunction GetAVX2FIR()
{
    return nullptr;
}

FIRGlideFunction GetAVX2FIRGlide()
{
    return nullptr;
}

#endif

} // namespace PluginsFilters
