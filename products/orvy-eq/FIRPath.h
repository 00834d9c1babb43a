#pragma once

namespace PluginsFilters {

// The equaliser's FIR inner loop: for k = 0 ... count - 1,
//   output[k * stride] = gain * (kernel[taps - 1] * input[k] + kernel[taps - 2] * input[k + 1] + ...
//                                + kernel[0] * input[k + taps - 1]),
// summed in single precision from 0 in exactly that order (the oldest sample first), each product rounded on its
// own (no fused multiply-add) and no term regrouped. `input` holds count + taps - 1 samples, oldest first, so
// input[k + taps - 1] is the newest sample of output k. Every path gives the same bits as the plain loop; the
// vector paths compute consecutive outputs in their lanes, each lane summing its taps in that order.
//
// Paths never allocate or lock and may run on the audio thread; their inputs and outputs must not overlap.
typedef void (*FIRFunction)(const float* kernel, int taps, const float* input, int count, float gain, float* output,
                            int stride);

// The instruction sets, in order of preference; each vector path lives in its own translation unit built for it.
enum EFIRPath
{
    // The filter's own in-order loop over its delay line, the reference every other path is compared with.
    kFIRReference,
    kFIRSSE2,
    kFIRAVX2,
    kFIRAVX512,
    kFIRPathCount
};

// The path's function; null for the reference (which the filter runs itself) and for a path that this build or
// this processor does not run. The processor's features are read once, on first use.
FIRFunction GetFIRFunction(EFIRPath path);
// The last path that this processor runs: the one filters start with.
EFIRPath GetFastestFIRPath();
// "reference", "SSE2", "AVX2", "AVX-512".
const char* GetFIRPathName(EFIRPath path);

} // namespace PluginsFilters
