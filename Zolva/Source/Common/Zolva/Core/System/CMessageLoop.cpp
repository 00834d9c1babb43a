/*
 * Runs queued commands and periodic timers on one thread in a cycle of waiting, draining and
 * rescheduling. Callers change the queue or the timer table under its own lock and then signal
 * m_WakeUp; the body takes items out under that lock and executes them after releasing it.
 * Schedule turns the timer table into the due list and the next wait. m_Running is the request to
 * keep going, while m_InLoop and m_Finished tell what the body is doing.
 */
#include "Zolva/Core/System/CMessageLoop.h"

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Commands/TCommand.h"

#include <algorithm>
#include <climits>

namespace Zolva {
namespace System {

// m_Finished starts set, so Stop on a loop that never ran, including the Stop inside the first
// Start, passes its wait at once.
CMessageLoop::CMessageLoop()
    : m_Running(false), m_InLoop(false), m_WakeUp(false), m_Started(false), m_Finished(true),
      m_Thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run), 1, false), m_NextWait(-1),
      m_TimerSerializer(this), m_LoopThreadHandle(CThread::Handle()), m_AcceptInvokes(false)
{
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    Clear();
}

bool CMessageLoop::Start()
{
    if (IsCurrentThread())
    {
        // From a command of this loop: it runs (a stop asked for earlier is called off).
        m_Running.store(true);
        return true;
    }
    if (m_InLoop.load() && m_Running.load())
        return true;
    // A body that was asked to end finishes, and its thread is reaped, before a new thread starts.
    Stop();
    // Reset before the thread starts: an event still set from an earlier run would let the wait
    // below return before the new body is up.
    m_Started.Reset();
    // Run only tests this flag and never sets it, so it must be true before the thread gets there.
    m_Running.store(true);
    if (m_Thread.Start() != 0)
    {
        m_Running.store(false);
        return false;
    }
    m_Started.Wait(-1);
    return true;
}

void CMessageLoop::Stop()
{
    if (m_InLoop.load())
    {
        m_Running.store(false);
        m_WakeUp.Signal();
    }
    if (IsCurrentThread())
        return;
    // This event also covers a body entered through RunInCallingThread, which Join on m_Thread
    // could not wait for.
    m_Finished.Wait(-1);
    m_Thread.Join(-1);
}

void CMessageLoop::RequestStop()
{
    if (!m_InLoop.load())
        return;
    m_Running.store(false);
    m_WakeUp.Signal();
}

void CMessageLoop::RunInCallingThread()
{
    if (m_InLoop.load())
        return;
    m_Running.store(true);
    Run();
}

void CMessageLoop::Run()
{
    m_Finished.Reset();
    // Stored before m_InLoop is set, because IsCurrentThread trusts the handle once that flag is
    // true and must not compare with one from an earlier run.
    m_LoopThreadHandle.store(CThread::GetCurrentThreadHandle());
    {
        Core::CAutoLock lock(m_QueueLock);
        m_AcceptInvokes = true;
    }
    m_InLoop.store(true);
    m_Started.Set();

    while (m_Running.load())
    {
        m_WakeUp.Wait(m_NextWait);
        // Drain: one command and one due timer per pass, until a pass finds neither.
        while (m_Running.load())
        {
            const bool ranCommand = RunNextCommand();
            // Called whatever the command step returned; a short-circuit test of both calls would
            // hold timers back while commands keep coming.
            const bool ranTimer = RunNextTimer();
            if (!ranCommand && !ranTimer)
                break;
        }
        if (!m_Running.load())
            break;
        Schedule();
    }

    FailWaitingInvokes();
    m_InLoop.store(false);
    // The last access to the loop object from the body: Stop may destroy the loop as soon as this is set.
    m_Finished.Set();
}

bool CMessageLoop::RunNextCommand()
{
    Queue taken;
    {
        Core::CAutoLock lock(m_QueueLock);
        if (m_Queue.empty())
            return false;
        taken.splice(taken.begin(), m_Queue, m_Queue.begin());
    }
    SQueueItem& item = taken.front();
    if (Core::ICommand* command = item.m_Command.Get())
        command->Execute();
    // Read before the list is cleared, since clearing destroys the item; the wait itself lives on
    // the stack of the Invoke caller.
    SInvokeWait* const wait = item.m_pCompletion;
    // An owned command is deleted before a waiting caller is released, so it is gone when Invoke returns.
    taken.clear();
    if (wait)
    {
        wait->m_Ran = true;
        wait->m_Done.Set();
    }
    return true;
}

bool CMessageLoop::RunNextTimer()
{
    STimerRecord* record = nullptr;
    {
        Core::CAutoLock lock(m_TimerLock);
        if (m_DueList.empty())
            return false;
        record = m_DueList.front();
        m_DueList.pop_front();
        record->m_Due = false;
        // The next period counts from the start of this run.
        record->m_Watch.Start();
        record->m_Running = true;
    }
    // No lock of the loop is held while the command runs.
    record->m_pCommand->Execute();
    {
        Core::CAutoLock lock(m_TimerLock);
        record->m_Running = false;
        if (record->m_Removed)
        {
            // Removed during the run: free it, or release the removers, which free it (the last access here).
            if (record->m_Waiters == 0)
                delete record;
            else
                record->m_RunEnded.Set();
        }
    }
    return true;
}

// Measures all timers on one scale, the ticks of a watch started here, so that time spent walking
// the table does not lengthen the wait. With a period of 500 ticks, 200 elapsed and the local
// watch at 5, due is 300 + 5 = 305; if the watch shows 15 at the end, 290 ticks remain.
void CMessageLoop::Schedule()
{
    CPreciseCPUWatch local;
    local.Start();
    bool anyTimer = false;
    uint64_t earliest = UINT64_MAX;
    {
        Core::CAutoLock lock(m_TimerLock);
        for (const auto& entry : m_Timers)
        {
            STimerRecord* record = entry.second;
            anyTimer = true;
            const int64_t elapsed = static_cast<int64_t>(record->m_Watch.GetElapsedTicks());
            const int64_t remaining = static_cast<int64_t>(record->m_PeriodTicks) - elapsed;
            uint64_t due = 0;
            if (remaining > 0)
                due = static_cast<uint64_t>(remaining) + local.GetElapsedTicks();
            else
            {
                // Stopped at 0 until it runs, so that it cannot be found due again before that.
                record->m_Watch.Rearm();
                if (!record->m_Due)
                {
                    record->m_Due = true;
                    m_DueList.push_back(record);
                }
                due = local.GetElapsedTicks();
            }
            earliest = std::min(earliest, due);
        }
        if (!m_DueList.empty())
            earliest = 0;
    }
    if (!anyTimer)
    {
        m_NextWait = -1;
        return;
    }
    const uint64_t now = local.GetElapsedTicks();
    const double milliseconds = local.TicksToMilliseconds(earliest > now ? earliest - now : 0);
    // The cast drops the fraction: 2.7 ms waits 2, and the next call works out the rest, where 0.7
    // gives a wait of 0. A wait too long for int is cut to INT_MAX and computed again after
    // waking.
    m_NextWait = milliseconds >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(milliseconds);
}

bool CMessageLoop::Invoke(Core::ICommand* command, bool owned)
{
    if (!command)
        return false;
    if (IsCurrentThread())
    {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    // Lives on this stack and is reached by pointer from the queue item, so once the item is
    // queued this method must not return until m_Done is set.
    SInvokeWait wait;
    Queue item;
    item.emplace_back(command, owned, &wait);
    {
        Core::CAutoLock lock(m_QueueLock);
        // Goes to the front, so among waiting calls the latest runs first: with P1 and P2 posted,
        // then A and B invoked, the order is B, A, P1, P2.
        if (m_AcceptInvokes)
            m_Queue.splice(m_Queue.begin(), item);
    }
    if (!item.empty())
        return false; // the loop does not run: the item (and an owned command) goes with the local list
    m_WakeUp.Signal();
    wait.m_Done.Wait(-1);
    return wait.m_Ran;
}

bool CMessageLoop::Post(Core::ICommand* command, bool owned)
{
    if (!command)
        return false;
    Queue item;
    item.emplace_back(command, owned, nullptr);
    {
        Core::CAutoLock lock(m_QueueLock);
        m_Queue.splice(m_Queue.end(), item);
    }
    m_WakeUp.Signal();
    return true;
}

bool CMessageLoop::IsCurrentThread() const
{
    return m_InLoop.load() &&
           CThread::IsSameThread(m_LoopThreadHandle.load(), CThread::GetCurrentThreadHandle());
}

int CMessageLoop::GetQueuedCount() const
{
    Core::CAutoLock lock(m_QueueLock);
    return static_cast<int>(m_Queue.size());
}

int CMessageLoop::GetTimerCount() const
{
    Core::CAutoLock lock(m_TimerLock);
    return static_cast<int>(m_Timers.size());
}

void CMessageLoop::AddTimer(int milliseconds, Core::ICommand* command)
{
    if (!command)
        return;
    STimerRecord* fresh = new STimerRecord;
    fresh->m_Watch.Start();
    fresh->m_PeriodTicks = fresh->m_Watch.MillisecondsToTicks(milliseconds);
    fresh->m_pCommand = command;
    {
        Core::CAutoLock lock(m_TimerLock);
        // A record removed during its run is already out of the table, so a timer command that
        // removes and re-adds itself gets a new record here while the old one finishes.
        const auto inserted = m_Timers.emplace(command, fresh);
        if (inserted.second)
            fresh = nullptr;
        else
        {
            // One timer per command: the existing one takes the new period, counted from now.
            STimerRecord* existing = inserted.first->second;
            existing->m_PeriodTicks = fresh->m_PeriodTicks;
            existing->m_Watch.Start();
            if (existing->m_Due)
            {
                m_DueList.erase(std::find(m_DueList.begin(), m_DueList.end(), existing));
                existing->m_Due = false;
            }
        }
    }
    delete fresh;
    m_WakeUp.Signal();
}

void CMessageLoop::RemoveTimer(Core::ICommand* command, bool destroy)
{
    STimerRecord* waitFor = nullptr;
    if (command)
    {
        Core::CAutoLock lock(m_TimerLock);
        const auto found = m_Timers.find(command);
        if (found != m_Timers.end())
        {
            STimerRecord* record = found->second;
            if (DetachRecord(record, !IsCurrentThread()))
                waitFor = record;
        }
    }
    // Waits with the timer lock released, because RunNextTimer needs that lock to mark the end of
    // the run.
    if (waitFor)
        ReleaseAfterRun(waitFor);
    if (destroy && command)
        delete command;
}

bool CMessageLoop::DetachRecord(STimerRecord* record, bool waitForRun)
{
    m_Timers.erase(record->m_pCommand);
    if (record->m_Due)
    {
        m_DueList.erase(std::find(m_DueList.begin(), m_DueList.end(), record));
        record->m_Due = false;
    }
    record->m_Removed = true;
    if (!record->m_Running)
    {
        delete record;
        return false;
    }
    if (!waitForRun)
        return false;
    ++record->m_Waiters;
    return true;
}

void CMessageLoop::ReleaseAfterRun(STimerRecord* record)
{
    record->m_RunEnded.Wait(-1);
    // RunNextTimer sets the event while it holds this lock, so taking it here delays the delete
    // until the run has let go of the record.
    Core::CAutoLock lock(m_TimerLock);
    --record->m_Waiters;
    if (!record->m_Running && record->m_Waiters == 0)
        delete record;
}

void CMessageLoop::FailWaitingInvokes()
{
    Queue waiting;
    {
        Core::CAutoLock lock(m_QueueLock);
        // Refusing new calls and sweeping the queue under one lock leaves no gap: an Invoke is
        // either queued before this and swept, or turned away.
        m_AcceptInvokes = false;
        for (Queue::iterator item = m_Queue.begin(); item != m_Queue.end();)
        {
            // Taken first: after the splice the iterator belongs to the other list, and stepping
            // it would leave m_Queue.
            Queue::iterator next = std::next(item);
            if (item->m_pCompletion)
                waiting.splice(waiting.end(), m_Queue, item);
            item = next;
        }
    }
    DropItems(waiting);
}

void CMessageLoop::DropItems(Queue& items)
{
    while (!items.empty())
    {
        SInvokeWait* const wait = items.front().m_pCompletion;
        items.pop_front();
        if (wait)
            wait->m_Done.Set();
    }
}

void CMessageLoop::Clear()
{
    Queue dropped;
    {
        Core::CAutoLock lock(m_QueueLock);
        dropped.splice(dropped.end(), m_Queue);
    }
    DropItems(dropped);

    Core::CAutoLock lock(m_TimerLock);
    // Each call erases one table entry, which ends the loop; passing false avoids counting a
    // waiter, as this method does not call ReleaseAfterRun.
    while (!m_Timers.empty())
        DetachRecord(m_Timers.begin()->second, false);
    m_DueList.clear();
}

} // namespace System
} // namespace Zolva
