#pragma once

#include <cstddef>
#include <cstdint>

namespace Zolva {
namespace AngelScriptEngine {

// What the scripts of one engine spend and keep over the engine's life, beside the bounds of each run
// (CASRunBudget), so that many runs together stay bounded as one run does:
//  - time: the runs of an engine share one allowance of script time. It starts at kLoadMilliseconds, which every
//    run of the load (global initialisers, value-change scripts, callbacks) draws from together, and grows back
//    by kShareDivisor-th of the time that passes outside its runs, up to kLoadMilliseconds: a run gets the second
//    of its own budget or what is left of the allowance, whichever is less. A share-watched engine whose runs are
//    stopped for their time kStopsBeforeSuspension times is suspended: it runs nothing more until it is set up
//    again (a skin loaded again), and says so once;
//  - memory kept: the bytes the engine's runs hold beyond what they freed (arrays, strings, the engine's script
//    objects, kept in global variables or as garbage) are at most kKeptBytesLimit, and those of all engines of the
//    process at most kProcessKeptBytesLimit (checked by CASRunBudget as runs allocate);
//  - files: the script type "file" writes at most kFileBytesPerRun in one run and kFileBytesPerEngine in the
//    engine's life.
// Owned by its engine and used on the engine's one thread at a time: nothing locks, nothing allocates.
class CASScriptAccount
{
public:
    static constexpr int kLoadMilliseconds = 2000;
    static constexpr int kShareDivisor = 4;
    static constexpr int kStopsBeforeSuspension = 5;
    static constexpr std::size_t kKeptBytesLimit = std::size_t(256) << 20;
    static constexpr std::size_t kProcessKeptBytesLimit = std::size_t(1) << 30;
    static constexpr std::size_t kFileBytesPerRun = std::size_t(16) << 20;
    static constexpr std::size_t kFileBytesPerEngine = std::size_t(64) << 20;

    CASScriptAccount();
    CASScriptAccount(const CASScriptAccount&) = delete;
    CASScriptAccount& operator=(const CASScriptAccount&) = delete;

    // Starts over: the whole allowance, nothing kept or written, not suspended. The share watch is kept.
    void Reset();
    // Whether the allowance of time is watched (the engines of skins and models); otherwise only each run's own
    // second bounds its time and the engine is never suspended. A run is watched or not as this says when its
    // clock starts (set it between runs).
    void SetShareWatched(bool watched) { m_ShareWatched = watched; }
    bool IsShareWatched() const { return m_ShareWatched; }

    // The nanoseconds of script time a run starting at now (coarse monotonic clock) may take: its own limit, or
    // less when the allowance has less left (0 when it is used up). Unwatched accounts answer the limit.
    std::int64_t StartRun(std::int64_t now, std::int64_t limit);
    // A run that started at start ended at now; stopped says whether it was stopped for its time. Answers true
    // when this stop suspends the engine (once).
    bool EndRun(std::int64_t start, std::int64_t now, bool stopped);
    bool IsSuspended() const { return m_Suspended; }
    int GetStops() const { return m_Stops; }
    // The nanoseconds of the allowance left at now.
    std::int64_t GetAllowanceLeft(std::int64_t now);

    // The bytes the engine's scripts keep; changed by the memory accounting of the runs.
    long long GetKeptBytes() const { return m_KeptBytes; }
    void AddKeptBytes(long long bytes) { m_KeptBytes += bytes; }

    // Counts bytes a script file write is about to write: true when they fit the engine's bound (the run's bound
    // is the run's own); nothing is counted otherwise.
    bool ChargeFileBytes(std::size_t bytes);
    std::size_t GetFileBytes() const { return m_FileBytes; }

    // Engine allocations made since the last garbage collection step (for collecting only when there is news).
    std::size_t GetAllocationsSinceCollection() const { return m_NewAllocations; }
    void CountAllocation() { ++m_NewAllocations; }
    void ForgetAllocations() { m_NewAllocations = 0; }

private:
    void Refill(std::int64_t now);

    std::int64_t m_Allowance;
    // When the allowance was last refilled (0: not yet).
    std::int64_t m_RefilledAt;
    long long m_KeptBytes;
    std::size_t m_FileBytes;
    std::size_t m_NewAllocations;
    int m_Stops;
    bool m_Suspended;
    bool m_ShareWatched;
};

} // namespace AngelScriptEngine
} // namespace Zolva
