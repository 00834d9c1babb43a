#include "FIRPath.h"

#include "FIRLanes.h"

namespace PluginsFilters {

namespace {

// The paths this processor runs, found once.
struct CFIRPaths
{
    CFIRPaths()
    {
        functions[kFIRReference] = nullptr;
        functions[kFIRSSE2] = GetSSE2FIR();
        functions[kFIRAVX2] = nullptr;
        functions[kFIRAVX512] = nullptr;
#if defined(__x86_64__) || defined(__i386__)
        if (!__builtin_cpu_supports("sse2"))
            functions[kFIRSSE2] = nullptr;
        if (__builtin_cpu_supports("avx2"))
            functions[kFIRAVX2] = GetAVX2FIR();
        if (__builtin_cpu_supports("avx512f"))
            functions[kFIRAVX512] = GetAVX512FIR();
#endif
    }

    FIRFunction functions[kFIRPathCount];
};

const CFIRPaths& Paths()
{
    static const CFIRPaths paths;
    return paths;
}

} // namespace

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
