#pragma once

namespace Zolva {
namespace Audio {
namespace DSP {

// Guards against samples that are not finite (NaN, +infinity, -infinity), for output a hosted plug-in wrote: every
// such sample of `samples[0 .. count)` (stride 1) becomes 0; finite samples (denormals and the largest values
// included) are left alone, bit for bit. Answers true when a sample was replaced. Nothing for null or count <= 0.
// The check runs with the widest vectors the processor offers (chosen once, at first use); the replacement is the
// plain loop, so every path gives the same samples and answer. Allocates nothing, locks nothing; audio thread.
bool ZeroNonFiniteSamples(float* samples, int count);

// The plain reference of ZeroNonFiniteSamples (one sample at a time), for the tests.
bool ZeroNonFiniteSamplesPlain(float* samples, int count);

// The checks behind ZeroNonFiniteSamples: true when a sample of `samples[0 .. count)` is not finite. The portable one
// always exists; the AVX2 and AVX-512 ones are null where the build or the processor does not have them.
typedef bool (*HasNonFiniteSamplesFunction)(const float* samples, int count);
bool HasNonFiniteSamplesPortable(const float* samples, int count);
HasNonFiniteSamplesFunction GetHasNonFiniteSamplesAVX2();
HasNonFiniteSamplesFunction GetHasNonFiniteSamplesAVX512();

} // namespace DSP
} // namespace Audio
} // namespace Zolva
