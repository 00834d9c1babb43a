#pragma once

#include <pthread.h>

#include <atomic>

namespace Zolva {
namespace System {

// A joinable platform thread that runs one entry function with one user-data pointer. The object exists before,
// during and after its thread and must outlive it: the thread reads the entry and the user data from it. The
// destructor neither stops nor joins the thread; its owner ends and joins it first. Start, Cancel and Join are
// for the owner's thread; IsCurrentThread and GetHandle may be called from any thread once Start has returned.
class CThread
{
public:
    typedef pthread_t Handle;
    // The body of a thread; its result is not used.
    typedef void* (*EntryFunction)(void* userData);

    // Stores the entry and the user data; starts the thread at once when startNow is true.
    CThread(EntryFunction entry, void* userData, bool startNow);

    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Creates the thread (default attributes: joinable, default stack and scheduling). Returns 0, the error of
    // the creation, or EBUSY without creating anything while a thread started by this object still runs. Once
    // the previous thread has ended, Start runs the entry again on a new thread.
    virtual int Start();
    // Asks the thread to cancel at its next cancellation point; returns the status of the request (ESRCH when no
    // joinable thread was started).
    virtual int Cancel();
    // True when the calling thread is this object's thread (false before Start).
    virtual bool IsCurrentThread() const;
    // With -1: blocks until the thread has ended, then the thread is joined. Any other value returns at once
    // without waiting. Does nothing before Start, after the thread was joined and when called by the thread
    // itself. Do not mix with JoinThread on the same handle: a thread is joined once.
    virtual void Join(int milliseconds);
    // The handle of the thread (zero before Start).
    virtual Handle GetHandle() const;
    virtual ~CThread();

    static Handle GetCurrentThreadHandle();
    static bool IsSameThread(Handle first, Handle second);
    // Blocks until the thread of that handle has ended and joins it.
    static void JoinThread(Handle handle);
    // Gives the thread the priority value (0 the lowest, 1 the highest) of its current scheduling policy, by
    // MapPriority. False when the scheduling parameters cannot be read or the platform refuses the new ones
    // (also for a value that is not a finite number).
    static bool SetPriority(Handle handle, float value);
    // lowest + (highest - lowest) x value in single precision, truncated toward zero. The value is not clamped,
    // so a value outside 0 to 1 gives a priority outside the range; results beyond int saturate.
    static int MapPriority(int lowest, int highest, float value);
    // A thread entry that runs the command held by a heap-allocated TOwnership<ICommand> (the user data) once
    // and then deletes the holder, which deletes the command when it owns it. A null holder does nothing.
    // Returns null.
    static void* RunOwnedCommand(void* ownership);

private:
    static void* Run(void* thread);

    Handle m_Handle;
    void* m_pUserData;
    EntryFunction m_pEntry;
    // True from Start until the entry has returned (or the thread was cancelled); written by both threads.
    std::atomic<bool> m_Running;
    // True while the handle names a started thread that Join has not joined; owner's thread only.
    bool m_Joinable;
};

} // namespace System
} // namespace Zolva
