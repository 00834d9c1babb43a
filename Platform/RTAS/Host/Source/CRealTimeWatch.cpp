/*
 * Counts the allocations, releases and locks that are reported while the calling thread is inside
 * a scope. A CScope raises a depth kept per thread, and the reporting methods add to counters
 * shared by all threads only when that depth is above zero.
 */
#include "RTASHost/CRealTimeWatch.h"

#include <atomic>

namespace RTASHost {

namespace {

// Plain thread-local integers: reading them never allocates, also inside the allocator.
thread_local int t_Depth = 0;

std::atomic<bool> s_Installed{false};
std::atomic<int64_t> s_Allocations{0};
std::atomic<int64_t> s_Releases{0};
std::atomic<int64_t> s_Locks{0};
std::atomic<int64_t> s_Scopes{0};

} // namespace

CRealTimeWatch::CScope::CScope()
{
    // Only a thread's outermost scope is counted: two nested ones take the depth from 0 to 2 but
    // add one.
    if (t_Depth++ == 0)
        s_Scopes.fetch_add(1, std::memory_order_relaxed);
}

CRealTimeWatch::CScope::~CScope()
{
    --t_Depth;
}

bool CRealTimeWatch::IsInside()
{
    return t_Depth > 0;
}

void CRealTimeWatch::OnAllocation()
{
    if (t_Depth > 0)
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
}

void CRealTimeWatch::OnRelease()
{
    if (t_Depth > 0)
        s_Releases.fetch_add(1, std::memory_order_relaxed);
}

void CRealTimeWatch::OnLock()
{
    if (t_Depth > 0)
        s_Locks.fetch_add(1, std::memory_order_relaxed);
}

void CRealTimeWatch::SetInstalled(bool installed)
{
    s_Installed.store(installed);
}

bool CRealTimeWatch::IsInstalled()
{
    return s_Installed.load();
}

CRealTimeWatch::SCounts CRealTimeWatch::GetCounts()
{
    // The counters are loaded one by one, so they may not belong to one moment while other threads
    // are counting.
    SCounts counts;
    counts.m_Allocations = s_Allocations.load();
    counts.m_Releases = s_Releases.load();
    counts.m_Locks = s_Locks.load();
    counts.m_Scopes = s_Scopes.load();
    return counts;
}

void CRealTimeWatch::ResetCounts()
{
    s_Allocations.store(0);
    s_Releases.store(0);
    s_Locks.store(0);
    s_Scopes.store(0);
}

} // namespace RTASHost
