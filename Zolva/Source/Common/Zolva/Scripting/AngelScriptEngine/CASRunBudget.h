#pragma once

#include <chrono>
#include <cstddef>

namespace AngelScript {
class asIScriptContext;
class asIScriptEngine;
} // namespace AngelScript

namespace Zolva {
namespace AngelScriptEngine {

// The limits every script run keeps, so that no script (a skin's or a model's, which anyone may have written)
// hangs or exhausts the thread that runs it:
//  - time: a run (a command, a callback, the text of exec or eval, the module's global initialisers, a script
//    object's destructor run by the garbage collector) is stopped once it has run kTimeLimitMilliseconds from its
//    64th loop iteration or script call (a shorter run ends by itself). Runs
//    nested in it (exec, eval, the script commands of a change the script made) share its budget;
//  - memory: the script arrays a run creates or grows may hold at most kMemoryLimitBytes more than the arrays it
//    frees; a refused allocation raises the script exception "Out of memory";
//  - depth: at most kCallDepthLimit nested script calls and kStackLimitBytes of script stack in one context; past
//    them the engine raises "Stack overflow".
// A run stopped for its time ends as a script exception does: its Execute does not finish, and one message
// "Exception: Script stopped: ..." (with the section and line) goes to the engine's message log. The script
// cannot catch it.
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

    CASRunBudget();
    ~CASRunBudget();
    CASRunBudget(const CASRunBudget&) = delete;
    CASRunBudget& operator=(const CASRunBudget&) = delete;

    // The budget of the run on this thread, or null outside runs.
    static CASRunBudget* GetCurrent();

    // Sets the engine's depth limits and the context callbacks through which the engine's own runs (global
    // initialisers, destructors) get a watched context and a budget; installs the array memory accounting once
    // per process.
    static void Prepare(AngelScript::asIScriptEngine* engine);
    // Watches a context: a run in it stops once its thread's budget ran out of time.
    static void Watch(AngelScript::asIScriptContext* context);

    // True once the run was stopped for its time.
    bool IsTimeExhausted() const { return m_TimeExhausted; }
    // The bytes of script arrays the run holds beyond what it freed.
    std::size_t GetArrayBytes() const { return m_ArrayBytes; }

private:
    static void LineCallback(AngelScript::asIScriptContext* context, void* unused);
    static AngelScript::asIScriptContext* RequestContext(AngelScript::asIScriptEngine* engine, void* unused);
    static void ReturnContext(AngelScript::asIScriptEngine* engine, AngelScript::asIScriptContext* context,
                              void* unused);
    static void* AllocateArrayMemory(std::size_t size);
    static void FreeArrayMemory(void* memory);

    // True when the run has reached its deadline. The clock is read on every 64th call only, and the first read
    // starts it.
    bool CheckTime();

    CASRunBudget* m_Joined;
    std::chrono::steady_clock::time_point m_Deadline;
    std::size_t m_ArrayBytes;
    unsigned m_Checks;
    bool m_TimeExhausted;
    bool m_MemoryReported;
};

} // namespace AngelScriptEngine
} // namespace Zolva
