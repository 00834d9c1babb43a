#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"

#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

thread_local CASRunBudget* t_CurrentBudget = nullptr;

// The user-data slot of a context that the engine requested and that carries a budget of its own.
const asPWORD kRequestedBudgetUserData = 0x5A4F4C57;
// The clock is read on every 64th check only: a loop iteration costs far less than reading it.
const unsigned kChecksPerClockRead = 64;

// The script arrays of every engine of the process allocate through the budget of their thread's run. The plain
// allocator's own functions come back when the module that installed these goes, and both allocate with malloc,
// so memory taken by one pair may be freed by the other.
struct SArrayMemoryAccounting
{
    SArrayMemoryAccounting(asALLOCFUNC_t allocate, asFREEFUNC_t release)
    {
        CScriptArray::SetMemoryFunctions(allocate, release);
    }
    ~SArrayMemoryAccounting() { CScriptArray::SetMemoryFunctions(asAllocMem, asFreeMem); }
};

void Report(asIScriptContext* context, const std::string& text)
{
    if (!context)
        return;
    if (CASEngine* engine = CASEngine::FromScriptEngine(context->GetEngine()))
        engine->ReportScriptStop(context, text.c_str());
}

} // namespace

CASRunBudget::CASRunBudget()
    : m_Joined(t_CurrentBudget),
      m_Deadline(),
      m_ArrayBytes(0),
      m_Checks(0),
      m_TimeExhausted(false),
      m_MemoryReported(false)
{
    if (!m_Joined)
        t_CurrentBudget = this;
}

CASRunBudget::~CASRunBudget()
{
    if (!m_Joined)
        t_CurrentBudget = nullptr;
}

CASRunBudget* CASRunBudget::GetCurrent()
{
    return t_CurrentBudget;
}

void CASRunBudget::Prepare(asIScriptEngine* engine)
{
    static SArrayMemoryAccounting accounting(&CASRunBudget::AllocateArrayMemory, &CASRunBudget::FreeArrayMemory);
    (void)accounting;
    if (!engine)
        return;
    engine->SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, static_cast<asPWORD>(kCallDepthLimit));
    engine->SetEngineProperty(asEP_MAX_STACK_SIZE, static_cast<asPWORD>(kStackLimitBytes));
    engine->SetContextCallbacks(&CASRunBudget::RequestContext, &CASRunBudget::ReturnContext, nullptr);
}

void CASRunBudget::Watch(asIScriptContext* context)
{
    if (context)
        context->SetLineCallback(asFUNCTION(CASRunBudget::LineCallback), nullptr, asCALL_CDECL);
}

bool CASRunBudget::CheckTime()
{
    if (m_TimeExhausted)
        return true;
    if (++m_Checks % kChecksPerClockRead != 0)
        return false;
    // The clock starts at the first read: a short run never reads it.
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (m_Checks == kChecksPerClockRead)
    {
        m_Deadline = now + std::chrono::milliseconds(kTimeLimitMilliseconds);
        return false;
    }
    m_TimeExhausted = now >= m_Deadline;
    return m_TimeExhausted;
}

void CASRunBudget::LineCallback(asIScriptContext* context, void*)
{
    CASRunBudget* budget = GetCurrent();
    if (!budget || !context)
        return;
    const bool reported = budget->m_TimeExhausted;
    if (!budget->CheckTime())
        return;
    // Runs nested in the stopped one return to scripts that stop at their next check, silently.
    if (!reported)
        Report(context, "Exception: Script stopped: it ran longer than its budget of " + std::to_string(kTimeLimitMilliseconds) +
                            " ms");
    context->Abort();
}

asIScriptContext* CASRunBudget::RequestContext(asIScriptEngine* engine, void*)
{
    asIScriptContext* context = engine ? engine->CreateContext() : nullptr;
    if (!context)
        return nullptr;
    Watch(context);
    // A run the engine starts by itself outside any run of ours (a destructor during garbage collection) gets a
    // budget for the length of its context.
    if (!GetCurrent())
        context->SetUserData(new CASRunBudget(), kRequestedBudgetUserData);
    return context;
}

void CASRunBudget::ReturnContext(asIScriptEngine*, asIScriptContext* context, void*)
{
    if (!context)
        return;
    delete static_cast<CASRunBudget*>(context->SetUserData(nullptr, kRequestedBudgetUserData));
    context->Release();
}

void* CASRunBudget::AllocateArrayMemory(std::size_t size)
{
    CASRunBudget* budget = GetCurrent();
    if (budget && size > kMemoryLimitBytes - std::min(budget->m_ArrayBytes, kMemoryLimitBytes))
    {
        if (!budget->m_MemoryReported)
        {
            budget->m_MemoryReported = true;
            Report(asGetActiveContext(), "Script array of " + std::to_string(size) +
                                             " bytes refused: a run may hold " +
                                             std::to_string(kMemoryLimitBytes >> 20) + " MiB of arrays");
        }
        return nullptr;
    }
    void* memory = std::malloc(size);
    if (memory && budget)
        budget->m_ArrayBytes += malloc_usable_size(memory);
    return memory;
}

void CASRunBudget::FreeArrayMemory(void* memory)
{
    if (!memory)
        return;
    if (CASRunBudget* budget = GetCurrent())
        budget->m_ArrayBytes -= std::min(budget->m_ArrayBytes, malloc_usable_size(memory));
    std::free(memory);
}

} // namespace AngelScriptEngine
} // namespace Zolva
