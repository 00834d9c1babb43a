#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/IThreadInvoker.h"

#include <atomic>
#include <memory>

namespace Zolva {
namespace System {

// Posts the member commands of an object (a multi-thread proxy, an asynchronous command or action) to an invoker
// so that none of them can run after the object is gone. Each Post hands the invoker a small owned command that
// shares a revocation flag with the relay; Revoke sets the flag, and a posted command that runs afterwards (or is
// dropped by the invoker unrun) does nothing but free itself. The invoker may therefore keep, run or discard what
// was posted in any order and at any time after the object has been destroyed, and it may outlive the object.
//
// Threads: Post may be called on any thread and waits for nothing but the invoker's own Post (it allocates one
// command). A posted command runs its target under the relay's lock; Revoke takes that lock, so it waits while a
// posted command runs on another thread and returns at once on the thread that runs it. IsRevoked takes no lock, so
// a thread that posts while it holds a lock of its own (an event provider notifying its listeners) never waits for
// a target that runs under the relay's lock and takes that same lock. Owned by the object whose commands it posts,
// as a member; not copyable.
class CPostRelay
{
public:
    CPostRelay();
    // Revokes.
    ~CPostRelay();

    CPostRelay(const CPostRelay&) = delete;
    CPostRelay& operator=(const CPostRelay&) = delete;

    // Has the invoker run the target later, on its thread, unless the relay is revoked by then. The target is not
    // owned and must live until Revoke. The result is the invoker's. Takes no lock of the relay.
    bool Post(IThreadInvoker& invoker, Core::ICommand& target);
    // From now on no posted command runs its target; a target that runs on another thread right now has finished
    // when Revoke returns. Further calls do nothing.
    void Revoke();
    // Takes no lock: answers at once, also while a target runs on another thread.
    bool IsRevoked() const;

private:
    struct SShared
    {
        CCriticalSection m_Lock;
        // Set under m_Lock (so Revoke waits for a running target); read without it.
        std::atomic<bool> m_Revoked{false};
    };
    class CPostedCommand;

    std::shared_ptr<SShared> m_pShared;
};

} // namespace System
} // namespace Zolva
