#pragma once

namespace Zolva {
namespace Audio {
namespace VSTHost {

// Whether any of `count` samples (stride 1) is NaN or infinite; reads each once, writes nothing. One function
// per instruction set, each in its own translation unit built for it; ClearNonFiniteSamples picks one at load.
typedef bool (*NonFiniteScanFunction)(const float* data, int count);

// The portable scan (SSE2 on x86-64).
bool HasNonFiniteSamplesPortable(const float* data, int count);
// The AVX2 scan, or null where that translation unit is not built for AVX2; call it only on processors that run
// AVX2.
NonFiniteScanFunction GetAVX2NonFiniteScan();

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
