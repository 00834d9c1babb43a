#pragma once

#include <cstdint>

namespace RTASHost {

// Watches for the calls that a real-time thread must never make: memory allocation and release, and blocking
// locks (mutex and read-write locks; try-locks are allowed). A thread counts as real-time while it is inside a
// CScope, which CInstance::RenderBlock opens around the plug-in's render call. The counting needs a program that
// routes those calls here (rtas-host does, through its interposer, and marks itself installed); elsewhere
// IsInstalled answers false and the counts stay 0. The counters are atomic and never allocate.
class CRealTimeWatch
{
public:
    struct SCounts
    {
        int64_t m_Allocations = 0;
        int64_t m_Releases = 0;
        int64_t m_Locks = 0;
        int64_t m_Scopes = 0;
    };

    // Marks the calling thread real-time while it lives (scopes nest).
    class CScope
    {
    public:
        CScope();
        ~CScope();

        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };

    static bool IsInside();

    // Called by the interposer for every such call of any thread; counted only inside a scope.
    static void OnAllocation();
    static void OnRelease();
    static void OnLock();

    static void SetInstalled(bool installed);
    static bool IsInstalled();

    static SCounts GetCounts();
    static void ResetCounts();
};

} // namespace RTASHost
