#include "FIRPath.h"

#include "FIRLanes.h"

namespace PluginsFilters {

namespace {

// The paths this processor runs, found once.
struct CFIRPaths
{
    CFIRPaths()
    {
        for (int path = 0; path < kFIRPathCount; ++path)
        {
            functions[path] = nullptr;
            glides[path] = nullptr;
        }
        functions[kFIRSSE2] = GetSSE2FIR();
        glides[kFIRSSE2] = GetSSE2FIRGlide();
#if defined(__x86_64__) || defined(__i386__)
        if (!__builtin_cpu_supports("sse2"))
        {
            functions[kFIRSSE2] = nullptr;
            glides[kFIRSSE2] = nullptr;
        }
        if (__builtin_cpu_supports("avx2"))
        {
            functions[kFIRAVX2] = GetAVX2FIR();
            glides[kFIRAVX2] = GetAVX2FIRGlide();
        }
        if (__builtin_cpu_supports("avx512f"))
        {
            functions[kFIRAVX512] = GetAVX512FIR();
            glides[kFIRAVX512] = GetAVX512FIRGlide();
        }
#endif
    }

    FIRFunction functions[kFIRPathCount];
    FIRGlideFunction glides[kFIRPathCount];
};

const CFIRPaths& Paths()
{
    static const CFIRPaths paths;
    return paths;
}

} // namespace

int GetFIRWorkSize(int taps, int count)
{
    // Up to 16 copies of the input (one per lane of the widest path), each padded to a whole vector, and the
    // room to align the first one.
    const int lanes = 16;
    const int total = count + taps - 1;
    return lanes * ((total + lanes - 1) / lanes * lanes) + lanes;
}

int GetFIRGlideWorkSize(int taps, int pieces, int channelsCount)
{
    // For up to 16 lanes: the alignment, each tap's lane kernels, every lane's gain, per stream the windows of
    // 4 * groups + taps - 1 offsets, each rounded to whole 64-byte lines, and the lanes' kernel copies.
    const int lanes = 16;
    const int groups = (pieces + lanes - 1) / lanes;
    const int perChannel = ((4 * groups + taps - 1) * lanes + 15) / 16 * 16;
    const int channels = channelsCount < 2 ? (channelsCount > 0 ? channelsCount : 0) : 2;
    // Then each lane's first kernel before it is laid out per tap.
    return 16 + taps * lanes + (groups * lanes + 15) / 16 * 16 + channels * perChannel + lanes * taps + 16 * (4 - 1);
}

FIRGlideFunction GetFIRGlideFunction(EFIRPath path)
{
    if (path < 0 || path >= kFIRPathCount)
        return nullptr;
    return Paths().glides[path];
}

FIRFunction GetFIRFunction(EFIRPath path)
{
    if (path < 0 || path >= kFIRPathCount)
        return nullptr;
    return Paths().functions[path];
}

EFIRPath GetFastestFIRPath()
{
    for (int path = kFIRPathCount - 1; path > kFIRReference; --path)
        if (Paths().functions[path])
            return static_cast<EFIRPath>(path);
    return kFIRReference;
}

const char* GetFIRPathName(EFIRPath path)
{
    static const char* const names[kFIRPathCount] = {"reference", "SSE2", "AVX2", "AVX-512"};
    if (path < 0 || path >= kFIRPathCount)
        return "";
    return names[path];
}

} // namespace PluginsFilters
