#pragma once

#include <cstddef>
#include <cstdint>

#include "Zolva/Scripting/AngelScriptEngine/CASScriptAccount.h"

namespace AngelScript {
class asIScriptContext;
class asIScriptEngine;
} // namespace AngelScript

namespace Zolva {
namespace AngelScriptEngine {

// The limits every script run keeps, so that no script (a skin's or a model's, which anyone may have written)
// hangs or exhausts the thread that runs it:
//  - time: a run (a command, a callback, the text of exec or eval, the module's global initialisers, a script
//    object's destructor run by the garbage collector) is stopped once kTimeLimitMilliseconds have passed since
//    its clock started, which is at its first loop iteration, script call or native call that counts work
//    (before that a run goes only through straight-line code of its own text, and a run that never gets there
//    reads no clock at all). The clock is read again on every 64th loop iteration or script call, and whenever
//    the native calls of the run have gone through kWorkPerClockRead bytes since the last read (ChargeWork), so
//    that neither cheap lines nor costly calls pass unseen. Runs nested in it (exec, eval, the script commands
//    of a change the script made) share its budget;
//  - memory: everything the run creates or grows (script arrays, strings with their copies in arrays,
//    dictionaries and any, dictionary keys, the engine's script objects) may hold at most kMemoryLimitBytes
//    more than what it frees. A growing call that would pass the bound is refused before it allocates, with
//    the script exception "Out of memory"; objects the engine allocates itself are counted, and a run they
//    take past the bound stops at its next line as a run past its time does;
//  - what scripts keep: the engines of the process hold at most kLiveAllocationLimit allocations of script
//    arrays and engine objects at once, however many runs made them (a global variable outlives its run), far
//    below the engine's bound on the references to one type. A run that needs more is refused as it is past
//    its memory ("Out of memory"): an array's allocation at once, an object of the engine at its next line;
//  - what one engine keeps: the bytes of everything the runs of an engine hold beyond what they freed, and those of
//    all engines of the process, stay within the bounds of the engine's account (CASScriptAccount). A growing call
//    past them is refused as one past the run's memory, an engine allocation stops the run at its next line;
//  - the engine's share of time: a run of an engine whose account watches its time gets at most what is left of
//    the account's allowance, and its time is taken from it;
//  - depth: at most kCallDepthLimit nested script calls and kStackLimitBytes of script stack in one context; past
//    them the engine raises "Stack overflow".
// A run stopped for its time ends as a script exception does: its Execute does not finish, and one message
// "Exception: Script stopped: ..." (with the section and line) goes to the engine's message log. The script
// cannot catch it. Memory freed in a run that was counted in another one is credited to no run.
//
// A CASRunBudget is the budget of the outermost run on the calling thread, made on the stack for the length of
// that run; one made while another is active on the thread joins it and changes nothing. An engine's teardown
// makes one budget with a time limit of its own whose clock starts at once, so that every destructor of the
// teardown shares it; Exhaust then ends it, and the destructors that would still run are stopped at their first
// line. The budget lives in
// thread-local storage: no lock, and the checks allocate nothing. Scripts never run on the audio thread.
class CASRunBudget
{
public:
    static constexpr int kTimeLimitMilliseconds = 1000;
    static constexpr std::size_t kMemoryLimitBytes = std::size_t(64) << 20;
    static constexpr int kCallDepthLimit = 1000;
    static constexpr int kStackLimitBytes = 4 << 20;
    static constexpr std::size_t kWorkPerClockRead = std::size_t(64) << 10;
    static constexpr std::size_t kLiveAllocationLimit = 500000;

    // The account of the engine whose run this is (may be null: no account).
    explicit CASRunBudget(CASScriptAccount* account = nullptr) : CASRunBudget(account, kTimeLimitMilliseconds) {}
    // A budget of timeLimitMilliseconds whose clock starts now (an engine's teardown). Inline, as the destructor:
    // making and ending a run read the thread-local storage once.
    CASRunBudget(CASScriptAccount* account, int timeLimitMilliseconds)
        : m_Slot(GetSlot()),
          m_Joined(*m_Slot),
          m_Account(m_Joined ? m_Joined->m_Account : account),
          m_TimeLimit(std::int64_t(timeLimitMilliseconds) * 1000000),
          m_Deadline(0),
          m_ClockStart(0),
          m_MemoryBytes(0),
          m_Work(0),
          m_FileBytes(0),
          m_Checks(0),
          m_TimeExhausted(false),
          m_MemoryExhausted(false),
          m_MemoryReported(false),
          m_LiveExhausted(false),
          m_KeptExhausted(false),
          m_ShareLimited(false),
          m_StopReported(false)
    {
        if (!m_Joined)
            *m_Slot = this;
    }
    // Inline: ending a run reads no thread-local storage and, unless the account watches its share, no clock.
    ~CASRunBudget()
    {
        if (m_Joined)
            return;
        *m_Slot = nullptr;
        // Only a run that started its clock for an account that watches its share has time to count.
        if (m_ClockStart != 0)
            EndShare();
    }
    CASRunBudget(const CASRunBudget&) = delete;
    CASRunBudget& operator=(const CASRunBudget&) = delete;

    // The budget of the run on this thread, or null outside runs.
    static CASRunBudget* GetCurrent();

    // Sets the engine's depth limits and the context callbacks through which the engine's own runs (global
    // initialisers, destructors) get a watched context and a budget.
    static void Prepare(AngelScript::asIScriptEngine* engine);
    // Once per process, before the first engine is created: the memory accounting of script arrays and of what
    // the engines allocate.
    static void PrepareMemory();
    // Watches a context: a run in it stops once its thread's budget ran out of time.
    static void Watch(AngelScript::asIScriptContext* context);

    // Counts bytes of memory a native call is about to allocate for the script of the run on this thread. True
    // when they fit the run's bound (or outside runs); otherwise nothing is counted, the call's context gets the
    // script exception "Out of memory" and the first refusal of the run is logged.
    // Unless kept is false (a text handed to the log), the bytes also count as kept by the run's engine and the
    // process until they are credited.
    static bool ChargeMemory(std::size_t bytes, bool kept = true);
    // Gives back bytes counted before (never below nothing); also outside runs, to what the process keeps.
    static void CreditMemory(std::size_t bytes);
    // Counts bytes a native call goes through toward the next clock read; a run found past its deadline stops at
    // its next line. Nothing outside runs.
    static void ChargeWork(std::size_t bytes);
    // True when count objects of at least bytesEach bytes each fit in the run's memory and in what the scripts of
    // the process may hold (or outside runs); otherwise the call's context gets the script exception "Out of
    // memory" and the first refusal of the run is logged. Nothing is counted: the objects count as they are made.
    static bool AcceptObjects(std::size_t count, std::size_t bytesEach);
    // Counts bytes the script type "file" is about to write: true when they fit what the run and its engine may
    // write (CASScriptAccount) or outside runs; otherwise nothing is counted and the call's context gets a script
    // exception naming the bounds.
    static bool ChargeFileBytes(std::size_t bytes);
    // The milliseconds left of the run's time (reading the clock, which starts it), or -1 outside runs.
    static long long GetMillisecondsLeft();
    // Frees memory that script arrays allocated.
    static void FreeScriptArrayMemory(void* memory) { FreeArrayMemory(memory); }

    // True once the run was stopped for its time.
    bool IsTimeExhausted() const { return m_TimeExhausted; }
    // True when the run's time is up (reading the clock).
    bool IsPastDeadline() { return ReadClock(); }
    // Ends the run's time now: what runs in it stops at its next line.
    void Exhaust() { m_TimeExhausted = true; }
    CASScriptAccount* GetAccount() const { return m_Account; }
    // True for the budget of the outermost run on the thread (one that joined another answers false).
    bool IsOutermost() const { return !m_Joined; }
    // The bytes the run holds beyond what it freed.
    std::size_t GetMemoryBytes() const { return m_MemoryBytes; }
    // The allocations of script arrays and engine objects the process holds now.
    static std::size_t GetLiveAllocations();
    // The bytes the scripts of the process keep (arrays, strings, engine objects).
    static std::size_t GetProcessKeptBytes();

private:
    static void LineCallback(AngelScript::asIScriptContext* context, void* unused);
    static AngelScript::asIScriptContext* RequestContext(AngelScript::asIScriptEngine* engine, void* unused);
    static void ReturnContext(AngelScript::asIScriptEngine* engine, AngelScript::asIScriptContext* context,
                              void* unused);
    static void* AllocateArrayMemory(std::size_t size);
    static void FreeArrayMemory(void* memory);
    static void* AllocateEngineMemory(std::size_t size);
    static void FreeEngineMemory(void* memory);

    // True when the run has reached its deadline; reads the clock, and the first read sets the deadline.
    bool ReadClock();
    // Stops the run in the context once it is past its time or its memory (reported once).
    void Stop(AngelScript::asIScriptContext* context);
    bool Refuse(std::size_t bytes, const char* what);
    bool RefuseObjects(std::size_t count);
    // True when bytes more fit what the run's engine and the process may keep; else logs the first refusal.
    bool FitsKept(std::size_t bytes);
    // The calling thread's slot of its current budget.
    static CASRunBudget** GetSlot();
    // Takes the time of the run, which started its clock, from its account's watched share.
    void EndShare();
    // Adds bytes (or takes them back) to what the process and the current run's engine keep.
    static void Keep(long long bytes);

    // The calling thread's slot of its current budget, read once: a budget ends on the thread that made it.
    CASRunBudget** m_Slot;
    CASRunBudget* m_Joined;
    CASScriptAccount* m_Account;
    std::int64_t m_TimeLimit;
    // Nanoseconds of the coarse monotonic clock; 0 until the first read.
    std::int64_t m_Deadline;
    // When the clock started, for an account that watched its share then; 0 otherwise.
    std::int64_t m_ClockStart;
    std::size_t m_MemoryBytes;
    std::size_t m_Work;
    std::size_t m_FileBytes;
    unsigned m_Checks;
    bool m_TimeExhausted;
    bool m_MemoryExhausted;
    bool m_MemoryReported;
    bool m_LiveExhausted;
    bool m_KeptExhausted;
    // The run got less than its own limit: what the account had left.
    bool m_ShareLimited;
    bool m_StopReported;
};

} // namespace AngelScriptEngine
} // namespace Zolva
