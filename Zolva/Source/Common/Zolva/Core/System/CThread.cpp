/*
 * Runs an entry function on a pthread and tracks two separate facts about it: whether the entry is
 * still executing and whether a handle is left to join. Start claims the running flag and creates
 * the thread on Run, which calls the entry and clears the flag on its way out. Join later gives
 * the handle back, after which Cancel finds nothing to act on. The static helpers work on bare
 * handles and touch no object state.
 */
#include "Zolva/Core/System/CThread.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"

#include <sched.h>

#include <cerrno>
#include <climits>
#include <cmath>

namespace Zolva {
namespace System {

namespace {

// Clears the running flag when the thread leaves its entry, by returning or by cancellation.
class CRunningGuard
{
public:
    explicit CRunningGuard(std::atomic<bool>& running) : m_Running(running) {}
    ~CRunningGuard() { m_Running.store(false); }

private:
    std::atomic<bool>& m_Running;
};

} // namespace

CThread::CThread(EntryFunction entry, void* userData, bool startNow)
    : m_Handle(), m_pUserData(userData), m_pEntry(entry), m_Running(false), m_Joinable(false)
{
    if (startNow)
        Start();
}

CThread::~CThread() {}

int CThread::Start()
{
    bool expected = false;
    // Test and claim are one atomic step, so of two overlapping calls one creates a thread and the
    // other gets EBUSY. The flag is set before the creation because a short entry may end before
    // pthread_create returns; setting it afterwards would leave it true with no thread running.
    if (!m_Running.compare_exchange_strong(expected, true))
        return EBUSY;
    const int status = pthread_create(&m_Handle, nullptr, &CThread::Run, this);
    if (status != 0)
    {
        m_Running.store(false);
        return status;
    }
    m_Joinable = true;
    return 0;
}

void* CThread::Run(void* thread)
{
    CThread* self = static_cast<CThread*>(thread);
    CRunningGuard guard(self->m_Running);
    // Null user data also keeps the entry from being called; the thread then ends at once.
    if (self->m_pUserData && self->m_pEntry)
        self->m_pEntry(self->m_pUserData);
    return nullptr;
}

int CThread::Cancel()
{
    if (!m_Joinable)
        return ESRCH;
    return pthread_cancel(m_Handle);
}

bool CThread::IsCurrentThread() const
{
    return pthread_equal(m_Handle, pthread_self()) != 0;
}

void CThread::Join(int milliseconds)
{
    if (milliseconds != -1 || !m_Joinable || IsCurrentThread())
        return;
    pthread_join(m_Handle, nullptr);
    m_Joinable = false;
}

CThread::Handle CThread::GetHandle() const
{
    return m_Handle;
}

CThread::Handle CThread::GetCurrentThreadHandle()
{
    return pthread_self();
}

bool CThread::IsSameThread(Handle first, Handle second)
{
    return pthread_equal(first, second) != 0;
}

void CThread::JoinThread(Handle handle)
{
    pthread_join(handle, nullptr);
}

int CThread::MapPriority(int lowest, int highest, float value)
{
    // With a range of 1 to 99 and a value of 0.5 this gives 1 + 98 x 0.5 = 50. The difference is
    // taken in long long, so a very wide range does not overflow int.
    const float priority =
        static_cast<float>(lowest) + static_cast<float>(static_cast<long long>(highest) - lowest) * value;
    // 2^31 is exactly representable; anything at or beyond it (or NaN) does not fit an int.
    if (priority >= 2147483648.0f)
        return INT_MAX;
    // Written as a negated comparison because NaN fails every comparison, so it ends here as well.
    if (!(priority > -2147483648.0f))
        return INT_MIN;
    return static_cast<int>(priority);
}

bool CThread::SetPriority(Handle handle, float value)
{
    if (!std::isfinite(value))
        return false;
    int policy = 0;
    sched_param parameters;
    if (pthread_getschedparam(handle, &policy, &parameters) != 0)
        return false;
    // The range depends on the policy, so the policy is read first and kept. Where lowest and
    // highest are equal, each finite value maps to that one priority.
    const int lowest = sched_get_priority_min(policy);
    const int highest = sched_get_priority_max(policy);
    parameters.sched_priority = MapPriority(lowest, highest, value);
    return pthread_setschedparam(handle, policy, &parameters) == 0;
}

void* CThread::RunOwnedCommand(void* ownership)
{
    Core::TOwnership<Core::ICommand>* holder = static_cast<Core::TOwnership<Core::ICommand>*>(ownership);
    if (!holder)
        return nullptr;
    if (Core::ICommand* command = holder->Get())
        command->Execute();
    delete holder;
    return nullptr;
}

} // namespace System
} // namespace Zolva
