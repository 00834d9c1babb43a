#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/System/CCommandThread.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CEvent.h"
#include "Zolva/Core/System/CPreciseCPUWatch.h"
#include "Zolva/Core/System/CThread.h"
#include "Zolva/Core/System/CTimerSerializer.h"
#include "Zolva/Core/System/CWaitableEvent.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"

#include <atomic>
#include <deque>
#include <list>
#include <stdint.h>
#include <unordered_map>

namespace Zolva {
namespace System {

// The framework's worker thread: a thread of its own that runs commands handed to it by other threads,
// synchronously (Invoke: the caller waits) or asynchronously (Post), and runs timer commands at fixed periods.
// Each plug-in instance owns one, the plug-in core keeps a process-wide one, and every threaded timer owns one.
//
// Scheduling: commands run in queue order, one command and one due timer per pass, so neither starves the other.
// A timer runs first one period after AddTimer, then one period after the start of each previous run; lateness
// is never made up (a timer due several times over runs once). Between events the loop sleeps on its wake-up
// event; only a wait shorter than one millisecond polls the clock.
//
// Ownership: a command posted or invoked with owned true belongs to the loop from the call on; the loop deletes it
// after it ran, or without running it when it can no longer run (Clear, destruction, a failed Invoke). Timer
// commands are never owned (RemoveTimer with destroy true deletes one on request).
//
// Threads: any thread may call Invoke, Post, AddTimer, RemoveTimer and IsCurrentThread; commands and timer
// commands run on the loop thread with no lock of the loop held, so they may post, invoke (inline) and add or
// remove timers of their own loop, their own timer included. Start, Stop and the destructor belong to the owner's
// thread; a loop is never destroyed by a command that runs on it. Invoke, Stop and RemoveTimer may block (see
// each); Post and AddTimer allocate and do not block beyond short locks.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    // Builds the members; no thread yet. Commands may be posted and timers added before Start.
    CMessageLoop();
    // Stops the loop (joining its thread), then Clear: queued owned commands are deleted without running.
    ~CMessageLoop() override;

    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    // Starts the loop thread and returns once the loop body runs (IsCurrentThread then answers for the new
    // thread). False when the thread cannot be created; the loop then stays stopped. On a loop that already runs:
    // nothing, true. On a loop that was asked to stop but whose body still finishes: waits for it to end, then
    // starts again. Blocks until the new thread runs.
    bool Start();
    // Asks the loop to end after the command and the timer of its current pass, then (unless called from the
    // loop thread, where it only asks) waits until the loop body has returned and joins the loop thread. Invokes
    // still waiting then return false; posted commands stay queued and run when the loop is started again.
    // Returns at once on a loop whose body is not running.
    void Stop();
    // From the loop thread or another one: asks a running loop to end after its current pass; does not wait.
    void RequestStop();
    // Runs the loop body on the calling thread until the loop is stopped (RequestStop from a command, or Stop from
    // another thread). Returns at once when the body already runs elsewhere.
    void RunInCallingThread();
    // True while the loop body executes.
    bool IsInLoop() const { return m_InLoop.load(); }
    // Snapshots for diagnostics: commands waiting in the queue (posted and invoked), timers in the table.
    int GetQueuedCount() const;
    int GetTimerCount() const;

    // Runs the command on the loop thread and waits until it has run; a synchronous call overtakes the queued
    // posts. On the loop thread itself the command runs inline. Returns true when the command ran; false at once
    // for a null command and on a loop whose body is not running, and false as soon as the loop stops or its
    // queue is cleared before the command ran (an owned command is then deleted unrun). No caller waits for a
    // loop that is not running. Blocks the caller.
    bool Invoke(Core::ICommand* command, bool owned) override;
    // Appends the command to the queue and wakes the loop; true. Never runs inline, also not on the loop thread.
    // Accepted also while the loop is stopped (it runs once the loop runs). False for a null command.
    bool Post(Core::ICommand* command, bool owned) override;
    // True when the caller is the thread that executes the loop body right now.
    bool IsCurrentThread() const override;

    // Runs the command every period from now on; a command that already has a timer gets the new period, counted
    // from now (a command has at most one timer). A null command is ignored. Wakes the loop.
    void AddTimer(int milliseconds, Core::ICommand* command) override;
    // Removes the command's timer; with destroy true then deletes the command, also when it had no timer. Called
    // from another thread while the timer's command runs, it waits until that run is over (do not call it so while
    // holding a lock that the timer command takes); called from the loop thread (the command itself, or another
    // command) it does not wait, and a timer that removes itself keeps its record until its run has returned.
    void RemoveTimer(Core::ICommand* command, bool destroy) override;

    // A provider that multiplexes any number of client timers onto one timer of this loop.
    ITimerProvider& GetTimerProvider() { return m_TimerSerializer; }
    // The same provider with its own operations (ResetCounters among them); used on the loop thread.
    CTimerSerializer& GetTimerSerializer() { return m_TimerSerializer; }

    // Deletes every queued item (owned commands unrun; waiting invokes return false), frees every timer record
    // and empties the due list. Timer commands are not deleted; a timer whose command runs right now loses its
    // record once the run has returned.
    void Clear();

private:
    // A synchronous call waiting on the caller's stack: set once the command ran or was dropped.
    struct SInvokeWait
    {
        CEvent m_Done;
        bool m_Ran = false;
    };

    struct SQueueItem
    {
        SQueueItem(Core::ICommand* command, bool owned, SInvokeWait* wait)
            : m_Command(command, owned), m_pCompletion(wait)
        {
        }
        Core::TOwnership<Core::ICommand> m_Command;
        // Null for posted commands.
        SInvokeWait* m_pCompletion;
    };

    // One timer. Every field except the command (fixed) and the event is guarded by the timer lock.
    struct STimerRecord
    {
        // Time since the start of the last run (or since AddTimer).
        CPreciseCPUWatch m_Watch;
        uint64_t m_PeriodTicks = 0;
        Core::ICommand* m_pCommand = nullptr;
        // On the due list.
        bool m_Due = false;
        // Its command runs on the loop thread right now.
        bool m_Running = false;
        // Out of the table; freed by whoever finishes with it last (the run, or the threads waiting for it).
        bool m_Removed = false;
        // Threads that removed the record during its run and wait for the run to end.
        int m_Waiters = 0;
        // Set when the run of a removed record has ended (a removed record never runs again).
        CEvent m_RunEnded;
    };

    typedef std::list<SQueueItem> Queue;

    // The loop body.
    void Run();
    // Step of a pass: runs the first queued command; false when the queue was empty.
    bool RunNextCommand();
    // Step of a pass: runs the first due timer; false when none was due.
    bool RunNextTimer();
    // Finds the due timers and computes the next wait.
    void Schedule();
    // Refuses new invokes and releases every waiting one with false (their owned commands are deleted).
    void FailWaitingInvokes();
    // Under the timer lock: takes the record out of the table and the due list. Returns true when the caller must
    // wait for its run and then call ReleaseAfterRun; otherwise the record was freed or is left to the run.
    bool DetachRecord(STimerRecord* record, bool waitForRun);
    // Waits for the run of a detached record, then frees it when nobody else needs it.
    void ReleaseAfterRun(STimerRecord* record);
    // Destroys queue items outside the queue lock; synchronous ones release their callers with false.
    static void DropItems(Queue& items);

    mutable CCriticalSection m_QueueLock;
    Queue m_Queue;
    std::unordered_map<Core::ICommand*, STimerRecord*> m_Timers;
    std::deque<STimerRecord*> m_DueList;
    mutable CCriticalSection m_TimerLock;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_InLoop;
    CWaitableEvent m_WakeUp;
    CEvent m_Started;
    // Clear while the loop body runs, set once it has returned.
    CEvent m_Finished;
    CCommandThread m_Thread;
    int m_NextWait;
    CTimerSerializer m_TimerSerializer;
    std::atomic<CThread::Handle> m_LoopThreadHandle;
    // Whether Invoke may queue a synchronous call; guarded by the queue lock.
    bool m_AcceptInvokes;
};

} // namespace System
} // namespace Zolva
