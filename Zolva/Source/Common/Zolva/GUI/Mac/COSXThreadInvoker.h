#pragma once

#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/IThreadInvoker.h"

#include <Foundation/NSThread.h>

#include <atomic>
#include <set>

namespace Zolva {
namespace GUI {

// Runs commands on the thread a widget or window was created on, through that thread's run loop
// (performSelector:onThread:withObject:waitUntilDone:). Commands run when the bound thread's run loop runs, in
// any mode, in the order the platform delivers them.
//
// Threads: Invoke, Post and IsCurrentThread may be called from any thread; SetThread, DropPendingCalls and the
// destructor on the bound thread. Invoke blocks the caller until the bound thread has run (or dropped) the call;
// called on the bound thread it runs the command at once. Lock order: run lock, then pending lock; a command runs
// holding the run lock only, so it may post further calls. Ownership as in IThreadInvoker: an owned command is
// deleted after it ran, when it is dropped, or at once when the invoker is unbound.
class COSXThreadInvoker : public System::IThreadInvoker
{
public:
    explicit COSXThreadInvoker(NSThread* thread = nullptr);
    // Drops the pending calls.
    ~COSXThreadInvoker() override;
    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;

    // True when the command ran: false when the invoker is unbound or the call was dropped before it ran.
    bool Invoke(Core::ICommand* command, bool owned) override;
    // True when the call was handed to the bound thread; false when unbound.
    bool Post(Core::ICommand* command, bool owned) override;
    bool IsCurrentThread() const override;

    // Binds the invoker to the thread (none: unbound; pending calls stay until dropped).
    void SetThread(NSThread* thread);
    NSThread* GetThread() const { return m_pThread.load(); }
    // Deletes every call not yet run without running it (owned commands are deleted). Waits for a running call.
    void DropPendingCalls();
    // Whether calls wait for the bound thread. Any thread.
    bool HasPendingCalls() const;

    struct SCall;
    // Runs a delivered call unless it was dropped (the callback object's method; not for other callers).
    void Run(SCall* call);

private:
    bool Call(Core::ICommand* command, bool owned, bool wait);
    static void DeleteCall(SCall* call);

    std::set<SCall*> m_Pending;
    mutable System::CCriticalSection m_PendingLock;
    System::CCriticalSection m_RunLock;
    std::atomic<NSThread*> m_pThread;
};

} // namespace GUI
} // namespace Zolva
