#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"

#include <memory>
#include <unordered_map>

namespace Zolva {
namespace System {

// A timer provider whose ticks come from an underlying provider (a timing thread) while each client command runs
// on a target thread: at each tick a client's adapter posts one delivery to the target invoker, which runs the
// client there. A client never has more than one delivery waiting, except that after kMaxDroppedTicks ticks
// dropped in a row one more is posted (so a target that was blocked for long catches up with one run, not with a
// burst).
//
// Ownership: the adapters are owned (the underlying provider deletes each one when it is removed); client commands
// are not (RemoveTimer with destroy true deletes one on request). Provider and target are not owned and must
// outlive this object. Deliveries that reach the target after this object is gone, or after their client was
// removed, do nothing.
//
// Threads: adapters run on the underlying provider's thread and only post. AddTimer, RemoveTimer and the
// destructor are meant for the target thread, where the clients run; they are also safe from another thread,
// where they wait while a client runs on the target thread (and RemoveTimer waits for a tick of that client's
// adapter in progress). Clients run with this object's delivery lock held: a client may add and remove timers
// (itself included) and may delete this object.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    // Ticks dropped in a row, while the last delivery has not run, before one more delivery is posted.
    static const int kMaxDroppedTicks = 16;

    // Ticks a client: posts one delivery to the target unless one is still waiting (see kMaxDroppedTicks).
    class CThreadSyncCommandAdapter : public Core::ICommand
    {
    public:
        CThreadSyncCommandAdapter(Core::ICommand* client, CTimerWithThreadSynchronization* owner);
        ~CThreadSyncCommandAdapter() override;

        // On the underlying provider's thread. Allocates one delivery when it posts; never blocks beyond the
        // adapter's own lock and the target's Post.
        void Execute() override;

    private:
        friend class CTimerWithThreadSynchronization;

        Core::ICommand* m_pClient;
        CTimerWithThreadSynchronization* m_pOwner;
        // True when the last delivery has run (or none was posted).
        bool m_Ready;
        CCriticalSection m_Lock;
        int m_DroppedTicks;
    };

    CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target);
    // Removes every adapter from the underlying provider (waiting for ticks in progress) and cuts off the
    // deliveries still on their way.
    ~CTimerWithThreadSynchronization() override;

    CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
    CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

    // Null client: nothing. A client already present has its adapter added again with the new period (the
    // provider keeps one timer per command); otherwise a new adapter is made and added.
    void AddTimer(int milliseconds, Core::ICommand* client) override;
    // Removes the client's adapter from the provider, which deletes it; then, with destroy true, deletes the
    // client (also when it had no adapter).
    void RemoveTimer(Core::ICommand* client, bool destroy) override;

private:
    // What the deliveries hold on to: it outlives this object as long as a delivery exists.
    struct SDeliveryTarget
    {
        // Held while a client runs and while the adapter map changes.
        CCriticalSection m_Lock;
        // Null once the owner is gone.
        CTimerWithThreadSynchronization* m_pOwner;
    };

    // One run of a client on the target thread, posted owned.
    class CDelivery;

    // On the target thread, under the delivery lock: runs the client when it still has an adapter, after marking
    // that adapter ready for the next delivery.
    void RunClient(Core::ICommand* client);

    ITimerProvider* m_pProvider;
    IThreadInvoker* m_pTarget;
    std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_Adapters;
    std::shared_ptr<SDeliveryTarget> m_pDeliveryTarget;
};

} // namespace System
} // namespace Zolva
