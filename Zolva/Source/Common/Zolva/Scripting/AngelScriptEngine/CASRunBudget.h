#pragma once

#include <cstddef>
#include <cstdint>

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
//  - depth: at most kCallDepthLimit nested script calls and kStackLimitBytes of script stack in one context; past
//    them the engine raises "Stack overflow".
// A run stopped for its time ends as a script exception does: its Execute does not finish, and one message
// "Exception: Script stopped: ..." (with the section and line) goes to the engine's message log. The script
// cannot catch it. Memory freed in a run that was counted in another one is credited to no run.
//
// A CASRunBudget is the budget of the outermost run on the calling thread, made on the stack for the length of
// that run; one made while another is active on the thread joins it and changes nothing. The budget lives in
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

    CASRunBudget();
    ~CASRunBudget();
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
    static bool ChargeMemory(std::size_t bytes);
    // Gives back bytes counted before (never below nothing).
    static void CreditMemory(std::size_t bytes);
    // Counts bytes a native call goes through toward the next clock read; a run found past its deadline stops at
    // its next line. Nothing outside runs.
    static void ChargeWork(std::size_t bytes);
    // True when count objects of at least bytesEach bytes each fit in the run's memory and in what the scripts of
    // the process may hold (or outside runs); otherwise the call's context gets the script exception "Out of
    // memory" and the first refusal of the run is logged. Nothing is counted: the objects count as they are made.
    static bool AcceptObjects(std::size_t count, std::size_t bytesEach);
    // The milliseconds left of the run's time (reading the clock, which starts it), or -1 outside runs.
    static long long GetMillisecondsLeft();
    // Frees memory that script arrays allocated.
    static void FreeScriptArrayMemory(void* memory) { FreeArrayMemory(memory); }

    // True once the run was stopped for its time.
    bool IsTimeExhausted() const { return m_TimeExhausted; }
    // The bytes the run holds beyond what it freed.
    std::size_t GetMemoryBytes() const { return m_MemoryBytes; }
    // The allocations of script arrays and engine objects the process holds now.
    static std::size_t GetLiveAllocations();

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

    CASRunBudget* m_Joined;
    // Nanoseconds of the coarse monotonic clock; 0 until the first read.
    std::int64_t m_Deadline;
    std::size_t m_MemoryBytes;
    std::size_t m_Work;
    unsigned m_Checks;
    bool m_TimeExhausted;
    bool m_MemoryExhausted;
    bool m_MemoryReported;
    bool m_LiveExhausted;
    bool m_StopReported;
};

} // namespace AngelScriptEngine
} // namespace Zolva
