// Built for SSE2 on x86 (see the equaliser's CMakeLists.txt); elsewhere it offers nothing.

#include "FIRLanes.h"

namespace PluginsFilters {

#if defined(__SSE2__)

namespace {

void FIRSSE2(const float* kernel, int taps, const float* input, int count, float gain, float* output, int stride,
             float* work)
{
    // Four-float loads straddle cache lines rarely enough that the input is read in place.
    (void)work;
    int k = FIRVectors<CSSELanes, 8>(kernel, taps, input, 0, count, gain, output, stride);
    k = FIRVectors<CSSELanes, 1>(kernel, taps, input, k, count, gain, output, stride);
    FIRScalar(kernel, taps, input, k, count, gain, output, stride);
}

} // namespace

FIRFunction GetSSE2FIR()
{
    return &FIRSSE2;
}

FIRGlideFunction GetSSE2FIRGlide()
{
    return &FIRGlideLanes<CSSELanes>;
}

#else

FIRFunction GetSSE2FIR()
{
    return nullptr;
}

FIRGlideFunction GetSSE2FIRGlide()
{
    return nullptr;
}

#endif

} // namespace PluginsFilters
