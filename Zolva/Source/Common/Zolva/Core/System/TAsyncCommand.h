#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/System/CPostRelay.h"
#include "Zolva/Core/System/IThreadInvoker.h"

namespace Zolva {
namespace System {

// A command whose Execute has a member function of a target run later on an invoker's thread: each Execute posts
// one run and returns at once (also on the invoker's own thread, where the run waits for a later pass of its loop).
// Runs happen in posting order, as the invoker delivers them.
//
// Neither the target nor the invoker is owned. Posted runs go through a revocable relay (CPostRelay), so the
// invoker may outlive the command: a run still pending when the command is destroyed (or revoked) never reaches
// the target, and the invoker frees it whenever it runs or drops it. The target must outlive the command or revoke
// it first. An invoker that cannot queue the run (for example one without a thread) drops it: nothing runs.
//
// Threads: Execute may be called on any thread (it allocates one small command per post); the run happens on the
// invoker's thread. Revoke and destruction wait for a run in progress on another thread. Not copyable.
template <class T>
class TAsyncCommand : public Core::ICommand
{
public:
    typedef typename Core::TCommand<T>::Method Method;

    // The invoker may be null: then nothing is ever posted.
    TAsyncCommand(IThreadInvoker* invoker, T* target, Method method) : m_Command(target, method), m_pInvoker(invoker)
    {
    }
    // Revokes the pending runs.
    ~TAsyncCommand() override {}

    TAsyncCommand(const TAsyncCommand&) = delete;
    TAsyncCommand& operator=(const TAsyncCommand&) = delete;

    void Execute() override { Post(); }

    // Posts one run; false when there is no invoker, the invoker refused it, or the command is revoked (then the
    // posted run does nothing).
    bool Post()
    {
        if (!m_pInvoker || m_Relay.IsRevoked())
            return false;
        return m_Relay.Post(*m_pInvoker, m_Command);
    }

    // From now on no posted run reaches the target; a run in progress on another thread has finished when Revoke
    // returns. Final: later posts do nothing.
    void Revoke() { m_Relay.Revoke(); }

    IThreadInvoker* GetInvoker() const { return m_pInvoker; }
    T* GetTarget() const { return m_Command.GetTarget(); }

private:
    Core::TCommand<T> m_Command;
    IThreadInvoker* m_pInvoker;
    CPostRelay m_Relay;
};

} // namespace System
} // namespace Zolva
