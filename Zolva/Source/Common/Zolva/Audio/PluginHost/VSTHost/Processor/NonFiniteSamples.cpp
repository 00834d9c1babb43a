#include "Zolva/Audio/PluginHost/VSTHost/Processor/NonFiniteSamples.h"

#include "Zolva/Audio/PluginHost/VSTHost/Processor/NonFiniteScan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

// A float is NaN or infinite exactly when its magnitude bits, read as an integer, exceed those of the largest
// finite float.
const uint32_t kFloatMagnitudeBits = 0x7FFFFFFFu;
const uint32_t kLargestFiniteFloatBits = 0x7F7FFFFFu;

inline bool IsNonFiniteSample(const float* sample)
{
    uint32_t bits;
    std::memcpy(&bits, sample, sizeof(bits));
    return (bits & kFloatMagnitudeBits) > kLargestFiniteFloatBits;
}

// The scan this processor runs best, chosen once when the library is loaded (never on the audio thread).
NonFiniteScanFunction ChooseNonFiniteScan()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (GetAVX2NonFiniteScan() && __builtin_cpu_supports("avx2"))
        return GetAVX2NonFiniteScan();
#endif
    return &HasNonFiniteSamplesPortable;
}

const NonFiniteScanFunction g_NonFiniteScan = ChooseNonFiniteScan();

} // namespace

bool HasNonFiniteSamplesPortable(const float* data, int count)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i magnitude = _mm_set1_epi32(static_cast<int>(kFloatMagnitudeBits));
    const __m128i largest = _mm_set1_epi32(static_cast<int>(kLargestFiniteFloatBits));
    __m128i found0 = _mm_setzero_si128();
    __m128i found1 = _mm_setzero_si128();
    __m128i found2 = _mm_setzero_si128();
    __m128i found3 = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 8));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 12));
        // Magnitudes are below 2^31, so the signed comparison is the unsigned one.
        found0 = _mm_or_si128(found0, _mm_cmpgt_epi32(_mm_and_si128(a, magnitude), largest));
        found1 = _mm_or_si128(found1, _mm_cmpgt_epi32(_mm_and_si128(b, magnitude), largest));
        found2 = _mm_or_si128(found2, _mm_cmpgt_epi32(_mm_and_si128(c, magnitude), largest));
        found3 = _mm_or_si128(found3, _mm_cmpgt_epi32(_mm_and_si128(d, magnitude), largest));
    }
    const __m128i found = _mm_or_si128(_mm_or_si128(found0, found1), _mm_or_si128(found2, found3));
    if (_mm_movemask_epi8(found) != 0)
        return true;
#endif
    for (; i < count; ++i)
        if (IsNonFiniteSample(data + i))
            return true;
    return false;
}

bool ClearNonFiniteSamplesPlain(float* data, int count)
{
    bool found = false;
    for (int i = 0; data && i < count; ++i)
        if (IsNonFiniteSample(data + i))
        {
            data[i] = 0.0f;
            found = true;
        }
    return found;
}

bool ClearNonFiniteSamples(float* data, int count)
{
    if (!data || count < 1 || !g_NonFiniteScan(data, count))
        return false;
    return ClearNonFiniteSamplesPlain(data, count);
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
