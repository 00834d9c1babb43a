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
// `work` is scratch space of GetFIRWorkSize(taps, count) floats (any alignment) that a path may overwrite. Paths
// never allocate or lock and may run on the audio thread; input, output and work must not overlap.
typedef void (*FIRFunction)(const float* kernel, int taps, const float* input, int count, float gain, float* output,
                            int stride, float* work);

// The scratch space of a call for `count` outputs of `taps` taps, in floats.
int GetFIRWorkSize(int taps, int count);

// One stream of a glide (FIRGlideFunction): its input as FIRFunction reads it (4 * pieces + taps - 1 samples, oldest
// first) and its output with the stride between samples.
struct FIRGlideChannel
{
    const float* input;
    float* output;
    int stride;
};

// The glide's FIR over whole pieces of four outputs, the same for every stream given: piece s (0 <= s < pieces)
// computes outputs 4s ... 4s + 3 of each stream as FIRFunction does with `kernel` and `gain` as they stand, then
// steps them, kernel[j] += increment[j] for every tap and gain += gainIncrement, in that order. So the outputs and
// the final kernel and gain are, bit for bit, those of calling FIRFunction for each piece and stepping after it;
// the pieces are computed side by side, each vector lane its own piece. `work` is scratch space of
// GetFIRGlideWorkSize(taps, pieces, channelsCount) floats (any alignment). At most two streams. Never allocates
// or locks; may run on the audio thread.
typedef void (*FIRGlideFunction)(float* kernel, const float* increment, int taps, float& gain, float gainIncrement,
                                 const FIRGlideChannel* channels, int channelsCount, int pieces, float* work);

// The scratch space of a glide call, in floats.
int GetFIRGlideWorkSize(int taps, int pieces, int channelsCount);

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
// The path's glide function; null where GetFIRFunction is null.
FIRGlideFunction GetFIRGlideFunction(EFIRPath path);
// The last path that this processor runs: the one filters start with.
EFIRPath GetFastestFIRPath();
// "reference", "SSE2", "AVX2", "AVX-512".
const char* GetFIRPathName(EFIRPath path);

} // namespace PluginsFilters
