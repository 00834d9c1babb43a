#include "Zolva/Audio/PluginHost/VSTHost/Processor/NonFiniteScan.h"

#if defined(__AVX2__)

#include <immintrin.h>

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

bool HasNonFiniteSamplesAVX2(const float* data, int count)
{
    // NaN and the infinities are exactly the values whose magnitude bits exceed those of the largest finite float.
    const __m256i magnitude = _mm256_set1_epi32(0x7FFFFFFF);
    const __m256i largest = _mm256_set1_epi32(0x7F7FFFFF);
    __m256i found0 = _mm256_setzero_si256();
    __m256i found1 = _mm256_setzero_si256();
    int i = 0;
    for (; i + 16 <= count; i += 16)
    {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 8));
        found0 = _mm256_or_si256(found0, _mm256_cmpgt_epi32(_mm256_and_si256(a, magnitude), largest));
        found1 = _mm256_or_si256(found1, _mm256_cmpgt_epi32(_mm256_and_si256(b, magnitude), largest));
    }
    if (!_mm256_testz_si256(_mm256_or_si256(found0, found1), _mm256_or_si256(found0, found1)))
        return true;
    return HasNonFiniteSamplesPortable(data + i, count - i);
}

} // namespace

NonFiniteScanFunction GetAVX2NonFiniteScan() { return &HasNonFiniteSamplesAVX2; }

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva

#else

namespace Zolva {
namespace Audio {
namespace VSTHost {

NonFiniteScanFunction GetAVX2NonFiniteScan() { return nullptr; }

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva

#endif
