#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"

#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

thread_local CASRunBudget* t_CurrentBudget = nullptr;
// The allocations of script arrays and engine objects that all threads hold (signed: memory allocated before the
// accounting was installed may be freed through it).
std::atomic<long long> s_LiveAllocations{0};
// The bytes the scripts of all threads keep (signed, as above).
std::atomic<long long> s_KeptBytes{0};

// The user-data slot of a context that the engine requested and that carries a budget of its own.
const asPWORD kRequestedBudgetUserData = 0x5A4F4C57;
// What one allocation of the engines' or of script arrays weighs in a run's memory at least: the allocator's
// own share, and a bound on the objects one run can make (the engine counts references to a type up to a
// million only).
const std::size_t kMinimumAllocationBytes = 256;

std::size_t Weight(void* memory)
{
    return std::max(malloc_usable_size(memory), kMinimumAllocationBytes);
}

// The clock is read on every 64th line callback only: a loop iteration costs far less than reading it.
const unsigned kChecksPerClockRead = 64;

// The script arrays of every engine of the process allocate through the budget of their thread's run, and so
// does everything the engines allocate themselves (script objects, dictionaries, any). The plain allocator's own
// functions come back when the module that installed these goes, and all of them allocate with malloc, so
// memory taken by one pair may be freed by the other.
struct SMemoryAccounting
{
    SMemoryAccounting(asALLOCFUNC_t allocateArray, asFREEFUNC_t freeArray, asALLOCFUNC_t allocateEngine,
                      asFREEFUNC_t freeEngine)
    {
        CScriptArray::SetMemoryFunctions(allocateArray, freeArray);
        asSetGlobalMemoryFunctions(allocateEngine, freeEngine);
    }
    ~SMemoryAccounting()
    {
        CScriptArray::SetMemoryFunctions(asAllocMem, asFreeMem);
        asResetGlobalMemoryFunctions();
    }
};

// The coarse monotonic clock in nanoseconds: a few milliseconds fine, and read in a fraction of what the precise
// clock costs.
std::int64_t Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void Report(asIScriptContext* context, const std::string& text)
{
    if (!context)
        return;
    if (CASEngine* engine = CASEngine::FromScriptEngine(context->GetEngine()))
        engine->ReportScriptStop(context, text.c_str());
}

} // namespace

CASRunBudget** CASRunBudget::GetSlot()
{
    return &t_CurrentBudget;
}

void CASRunBudget::EndShare()
{
    m_Account->EndRun(m_ClockStart, Now(), m_TimeExhausted);
}

CASRunBudget* CASRunBudget::GetCurrent()
{
    return t_CurrentBudget;
}

void CASRunBudget::Prepare(asIScriptEngine* engine)
{
    if (!engine)
        return;
    engine->SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, static_cast<asPWORD>(kCallDepthLimit));
    engine->SetEngineProperty(asEP_MAX_STACK_SIZE, static_cast<asPWORD>(kStackLimitBytes));
    engine->SetContextCallbacks(&CASRunBudget::RequestContext, &CASRunBudget::ReturnContext, nullptr);
}

void CASRunBudget::PrepareMemory()
{
    static SMemoryAccounting accounting(&CASRunBudget::AllocateArrayMemory, &CASRunBudget::FreeArrayMemory,
                                        &CASRunBudget::AllocateEngineMemory, &CASRunBudget::FreeEngineMemory);
    (void)accounting;
}

void CASRunBudget::Watch(asIScriptContext* context)
{
    if (context)
        context->SetLineCallback(asFUNCTION(CASRunBudget::LineCallback), nullptr, asCALL_CDECL);
}

bool CASRunBudget::ReadClock()
{
    if (m_TimeExhausted)
        return true;
    const std::int64_t now = Now();
    if (m_Deadline == 0)
    {
        if (m_Account && m_Account->IsShareWatched())
        {
            m_ClockStart = now;
            const std::int64_t allowed = m_Account->StartRun(now, m_TimeLimit);
            m_ShareLimited = allowed < m_TimeLimit;
            // A deadline of now: the run has no time left at all.
            m_Deadline = std::max<std::int64_t>(now + allowed, 1);
        }
        else
        {
            // Past 0: the clock counts from boot and no limit is negative.
            m_Deadline = now + m_TimeLimit;
        }
    }
    m_TimeExhausted = now >= m_Deadline;
    return m_TimeExhausted;
}

void CASRunBudget::Stop(asIScriptContext* context)
{
    // Runs nested in the stopped one return to scripts that stop at their next check, silently.
    if (!m_StopReported)
    {
        m_StopReported = true;
        if (m_TimeExhausted && m_ShareLimited)
            Report(context, "Exception: Script stopped: the engine's scripts used up their share of time (" +
                                std::to_string(CASScriptAccount::kLoadMilliseconds) +
                                " ms, growing back by a quarter of the time between runs)");
        else if (m_TimeExhausted)
            Report(context, "Exception: Script stopped: it ran longer than its budget of " +
                                std::to_string(m_TimeLimit / 1000000) + " ms");
        else if (m_KeptExhausted)
            Report(context, "Exception: Out of memory: the scripts keep more than " +
                                std::to_string(CASScriptAccount::kKeptBytesLimit >> 20) + " MiB in one engine or " +
                                std::to_string(CASScriptAccount::kProcessKeptBytesLimit >> 20) +
                                " MiB in all across runs");
        else if (m_LiveExhausted)
            Report(context, "Exception: Out of memory: the scripts hold more than " +
                                std::to_string(kLiveAllocationLimit) + " objects and arrays");
        else
            Report(context, "Exception: Out of memory: the run holds more than its budget of " +
                                std::to_string(kMemoryLimitBytes >> 20) + " MiB");
    }
    context->Abort();
}

void CASRunBudget::LineCallback(asIScriptContext* context, void*)
{
    CASRunBudget* budget = t_CurrentBudget;
    if (!budget || !context)
        return;
    // The first check starts the clock.
    if (budget->m_MemoryExhausted || budget->m_TimeExhausted ||
        ((budget->m_Checks++ % kChecksPerClockRead == 0 || budget->m_Deadline == 0) && budget->ReadClock()))
        budget->Stop(context);
}

void CASRunBudget::ChargeWork(std::size_t bytes)
{
    CASRunBudget* budget = t_CurrentBudget;
    if (!budget || budget->m_TimeExhausted)
        return;
    budget->m_Work += bytes;
    if (budget->m_Work < kWorkPerClockRead && budget->m_Deadline != 0)
        return;
    budget->m_Work = 0;
    // The run stops at its next line: aborting inside the call would lose what the call returns.
    budget->ReadClock();
}

bool CASRunBudget::Refuse(std::size_t bytes, const char* what)
{
    if (!m_MemoryReported)
    {
        m_MemoryReported = true;
        Report(asGetActiveContext(), std::string(what) + " of " + std::to_string(bytes) +
                                         " bytes refused: a run may hold " +
                                         std::to_string(kMemoryLimitBytes >> 20) + " MiB");
    }
    return false;
}

bool CASRunBudget::RefuseObjects(std::size_t count)
{
    if (!m_MemoryReported)
    {
        m_MemoryReported = true;
        Report(asGetActiveContext(), std::to_string(count) + " more script objects refused: the scripts may hold " +
                                         std::to_string(kLiveAllocationLimit) + " objects and arrays");
    }
    return false;
}

bool CASRunBudget::ChargeMemory(std::size_t bytes, bool kept)
{
    CASRunBudget* budget = t_CurrentBudget;
    if (!budget || bytes == 0)
        return true;
    if (bytes > kMemoryLimitBytes - std::min(budget->m_MemoryBytes, kMemoryLimitBytes) ||
        (kept && !budget->FitsKept(bytes)))
    {
        budget->Refuse(bytes, "Script memory");
        if (asIScriptContext* context = asGetActiveContext())
            context->SetException("Out of memory");
        return false;
    }
    budget->m_MemoryBytes += bytes;
    if (kept)
        Keep(static_cast<long long>(bytes));
    return true;
}

bool CASRunBudget::FitsKept(std::size_t bytes)
{
    const std::size_t engine =
        m_Account && m_Account->GetKeptBytes() > 0 ? static_cast<std::size_t>(m_Account->GetKeptBytes()) : 0;
    const std::size_t process = GetProcessKeptBytes();
    if (bytes <= CASScriptAccount::kKeptBytesLimit - std::min(engine, CASScriptAccount::kKeptBytesLimit) &&
        bytes <= CASScriptAccount::kProcessKeptBytesLimit -
                     std::min(process, CASScriptAccount::kProcessKeptBytesLimit))
        return true;
    if (!m_MemoryReported)
    {
        m_MemoryReported = true;
        Report(asGetActiveContext(), std::to_string(bytes) + " more bytes refused: the scripts keep " +
                                         std::to_string(engine) + " bytes in this engine and " +
                                         std::to_string(process) + " in all, of at most " +
                                         std::to_string(CASScriptAccount::kKeptBytesLimit >> 20) + " and " +
                                         std::to_string(CASScriptAccount::kProcessKeptBytesLimit >> 20) +
                                         " MiB across runs");
    }
    return false;
}

void CASRunBudget::Keep(long long bytes)
{
    s_KeptBytes.fetch_add(bytes, std::memory_order_relaxed);
    CASRunBudget* budget = t_CurrentBudget;
    if (budget && budget->m_Account)
        budget->m_Account->AddKeptBytes(bytes);
}

std::size_t CASRunBudget::GetProcessKeptBytes()
{
    const long long kept = s_KeptBytes.load(std::memory_order_relaxed);
    return kept > 0 ? static_cast<std::size_t>(kept) : 0;
}

bool CASRunBudget::AcceptObjects(std::size_t count, std::size_t bytesEach)
{
    CASRunBudget* budget = t_CurrentBudget;
    if (!budget || count == 0)
        return true;
    const std::size_t room = kMemoryLimitBytes - std::min(budget->m_MemoryBytes, kMemoryLimitBytes);
    const std::size_t each = std::max(bytesEach, kMinimumAllocationBytes);
    const std::size_t live = GetLiveAllocations();
    if (count <= room / each && count <= kLiveAllocationLimit - std::min(live, kLiveAllocationLimit) &&
        budget->FitsKept(count * each))
        return true;
    if (count > room / each)
        budget->Refuse(count * each, "Script objects");
    else
        budget->RefuseObjects(count);
    if (asIScriptContext* context = asGetActiveContext())
        context->SetException("Out of memory");
    return false;
}

bool CASRunBudget::ChargeFileBytes(std::size_t bytes)
{
    CASRunBudget* budget = t_CurrentBudget;
    if (!budget)
        return true;
    const std::size_t runRoom =
        CASScriptAccount::kFileBytesPerRun - std::min(budget->m_FileBytes, CASScriptAccount::kFileBytesPerRun);
    if (bytes <= runRoom && (!budget->m_Account || budget->m_Account->ChargeFileBytes(bytes)))
    {
        budget->m_FileBytes += bytes;
        return true;
    }
    if (asIScriptContext* context = asGetActiveContext())
        context->SetException(("File write of " + std::to_string(bytes) + " bytes refused: a run writes at most " +
                               std::to_string(CASScriptAccount::kFileBytesPerRun >> 20) +
                               " MiB to files, and the scripts of one engine " +
                               std::to_string(CASScriptAccount::kFileBytesPerEngine >> 20) + " MiB")
                                  .c_str());
    return false;
}

long long CASRunBudget::GetMillisecondsLeft()
{
    CASRunBudget* budget = t_CurrentBudget;
    if (!budget)
        return -1;
    if (budget->ReadClock())
        return 0;
    return (budget->m_Deadline - Now()) / 1000000;
}

void CASRunBudget::CreditMemory(std::size_t bytes)
{
    if (CASRunBudget* budget = t_CurrentBudget)
        budget->m_MemoryBytes -= std::min(budget->m_MemoryBytes, bytes);
    Keep(-static_cast<long long>(bytes));
}

asIScriptContext* CASRunBudget::RequestContext(asIScriptEngine* engine, void*)
{
    asIScriptContext* context = engine ? engine->CreateContext() : nullptr;
    if (!context)
        return nullptr;
    Watch(context);
    // A run the engine starts by itself outside any run of ours (a destructor during garbage collection) gets a
    // budget for the length of its context, from its engine's account.
    if (!t_CurrentBudget)
    {
        CASEngine* owner = CASEngine::FromScriptEngine(engine);
        context->SetUserData(new CASRunBudget(owner ? &owner->GetAccount() : nullptr), kRequestedBudgetUserData);
    }
    return context;
}

void CASRunBudget::ReturnContext(asIScriptEngine*, asIScriptContext* context, void*)
{
    if (!context)
        return;
    delete static_cast<CASRunBudget*>(context->SetUserData(nullptr, kRequestedBudgetUserData));
    context->Release();
}

std::size_t CASRunBudget::GetLiveAllocations()
{
    const long long live = s_LiveAllocations.load(std::memory_order_relaxed);
    return live > 0 ? static_cast<std::size_t>(live) : 0;
}

void* CASRunBudget::AllocateArrayMemory(std::size_t size)
{
    CASRunBudget* budget = t_CurrentBudget;
    // The array raises "Out of memory" itself.
    if (budget && size > kMemoryLimitBytes - std::min(budget->m_MemoryBytes, kMemoryLimitBytes))
        return budget->Refuse(size, "Script array"), nullptr;
    if (budget && GetLiveAllocations() >= kLiveAllocationLimit)
        return budget->RefuseObjects(1), nullptr;
    if (budget && !budget->FitsKept(size))
        return nullptr;
    void* memory = std::malloc(size);
    if (!memory)
        return nullptr;
    s_LiveAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t weight = Weight(memory);
    Keep(static_cast<long long>(weight));
    if (budget)
        budget->m_MemoryBytes += weight;
    return memory;
}

void CASRunBudget::FreeArrayMemory(void* memory)
{
    if (!memory)
        return;
    s_LiveAllocations.fetch_sub(1, std::memory_order_relaxed);
    CreditMemory(Weight(memory));
    std::free(memory);
}

void* CASRunBudget::AllocateEngineMemory(std::size_t size)
{
    // The engine's own allocations are never refused (it does not expect that everywhere): a run they take past
    // its bound stops at its next line.
    void* memory = std::malloc(size);
    if (!memory)
        return nullptr;
    const long long live = s_LiveAllocations.fetch_add(1, std::memory_order_relaxed) + 1;
    const std::size_t weight = Weight(memory);
    Keep(static_cast<long long>(weight));
    CASRunBudget* budget = t_CurrentBudget;
    if (budget)
    {
        budget->m_MemoryBytes += weight;
        budget->m_LiveExhausted = budget->m_LiveExhausted || live > static_cast<long long>(kLiveAllocationLimit);
        if (CASScriptAccount* account = budget->m_Account)
        {
            account->CountAllocation();
            budget->m_KeptExhausted =
                budget->m_KeptExhausted ||
                account->GetKeptBytes() > static_cast<long long>(CASScriptAccount::kKeptBytesLimit);
        }
        budget->m_KeptExhausted =
            budget->m_KeptExhausted || GetProcessKeptBytes() > CASScriptAccount::kProcessKeptBytesLimit;
        budget->m_MemoryExhausted = budget->m_MemoryExhausted || budget->m_LiveExhausted ||
                                    budget->m_KeptExhausted || budget->m_MemoryBytes > kMemoryLimitBytes;
    }
    return memory;
}

void CASRunBudget::FreeEngineMemory(void* memory)
{
    FreeArrayMemory(memory);
}

} // namespace AngelScriptEngine
} // namespace Zolva
