// Built for AVX-512 (foundation) on x86-64 (see the equaliser's CMakeLists.txt); the filters call it only on
// processors that run it. Built without AVX-512, it offers nothing.

#include "FIRLanes.h"

namespace PluginsFilters {

#if defined(__AVX512F__)

namespace {

void FIRAVX512(const float* kernel, int taps, const float* input, int count, float gain, float* output, int stride,
             float* work)
{
    int k = 0;
    // Long stretches read the input dealt into eight phases: one load per tap serves eight accumulators.
    if (count >= 128)
    {
        int phaseStride = 0;
        const float* phases = PhaseCopies<CAVX512Lanes, 8>(taps, input, count, work, phaseStride);
        k = FIRPhaseVectors<CAVX512Lanes, 8>(kernel, taps, phases, phaseStride, k, count, gain, output, stride);
    }
    k = FIRVectors<CAVX512Lanes, 4>(kernel, taps, input, k, count, gain, output, stride);
    k = FIRVectors<CAVX512Lanes, 1>(kernel, taps, input, k, count, gain, output, stride);
    k = FIRVectors<CAVXLanes, 1>(kernel, taps, input, k, count, gain, output, stride);
    // The glide's four-sample steps and short ends.
    k = FIRVectors<CSSELanes, 1>(kernel, taps, input, k, count, gain, output, stride);
    FIRScalar(kernel, taps, input, k, count, gain, output, stride);
}

} // namespace

FIRFunction GetAVX512FIR()
{
    return &FIRAVX512;
}

FIRGlideFunction GetAVX512FIRGlide()
{
    return &FIRGlideLanes<CAVX512Lanes>;
}

#else

FIRFunction GetAVX512FIR()
{
    return nullptr;
}

FIRGlideFunction GetAVX512FIRGlide()
{
    return nullptr;
}

#endif

} // namespace PluginsFilters
