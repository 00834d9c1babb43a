#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/TAsyncCommand.h"
#include "Zolva/DataModel/Objects/Actions/CActionInfo.h"
#include "Zolva/DataModel/Objects/Actions/CActionRunState.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/TMemberFunctionCaller.h"

#include <cstddef>

namespace Zolva {
namespace DataModel {
namespace Objects {

// Turns a member operation of an owner object (void, no argument) into an action whose execution is posted to a
// thread invoker and runs later on the invoker's thread: the editor's "Load...", "Presets", "Undo" and similar
// entries, which must not run inside the menu or button handler that executes them. It has no enable setter.
//
// Execute posts one run and returns; the runs happen later, in posting order. Each execution makes two running
// pulses (CActionRunState): a short one around the posting and one around the run. When the invoker cannot queue
// the run (no thread bound to it), only the short pulse happens and the operation never runs. Neither Execute nor
// the run consults the enabled state.
//
// Enabled state: the owner's enabled query when there is one (asked every time, nothing cached), else always
// true; with an enabled-event getter the owner's event is relayed to the wrapper's enabled-changed event.
//
// Ownership and lifetime: owner and invoker are not owned. The owner must outlive the wrapper (the destructor asks
// it for its event once more); the invoker may outlive it: posted runs go through a revocable relay
// (System::TAsyncCommand), so a run still pending when the wrapper is destroyed never reaches it. The operation may
// destroy the wrapper while it runs.
//
// Threads: the owner's thread, which is normally the invoker's (the editor's GUI thread); no lock. Not copyable.
template <class T>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
    typedef typename Core::TCommand<T>::Method Method;

    // Query and event getter are member-function pointers of T (or of a base of T), or nullptr when the owner has
    // none: bool () [const] and Core::IEventProvider& (). The invoker may be null (nothing ever runs).
    template <class Query = std::nullptr_t, class EventGetter = std::nullptr_t>
    TConstAsyncActionWrapper(System::IThreadInvoker* invoker, T* owner, Method execute, Query query = nullptr,
                             EventGetter eventGetter = nullptr)
        : m_Info(nullptr, nullptr, nullptr, false),
          m_AsyncCommand(invoker, this, &TConstAsyncActionWrapper::RunPosted), m_Execute(owner, execute),
          m_Query(query), m_EventGetter(eventGetter),
          m_Relay(this, &TConstAsyncActionWrapper::OnOwnerEnabledChanged)
    {
        if (m_EventGetter.IsSet())
            m_EventGetter.Call(*owner).AddListener(&m_Relay);
    }

    // Withdraws the pending runs first, then removes the relay from the owner's event.
    ~TConstAsyncActionWrapper() override
    {
        m_AsyncCommand.Revoke();
        if (m_EventGetter.IsSet())
            m_EventGetter.Call(*m_Execute.GetTarget()).RemoveListener(&m_Relay);
    }

    TConstAsyncActionWrapper(const TConstAsyncActionWrapper&) = delete;
    TConstAsyncActionWrapper& operator=(const TConstAsyncActionWrapper&) = delete;

    bool IsEnabled() const override
    {
        return m_Query.IsSet() ? static_cast<bool>(m_Query.Call(*m_Execute.GetTarget())) : true;
    }

    Core::IEventProvider& GetEnabledChangedEvent() override { return m_EnabledChangedEvent; }
    bool IsRunning() const override { return m_RunState.IsRunning(); }
    Core::IEventProvider& GetRunningChangedEvent() override { return m_RunState.GetRunningChangedEvent(); }
    IActionInfo& GetInfo() override { return m_Info; }

    // Posts one run, within the short running pulse.
    void Execute() override { m_RunState.Run(m_AsyncCommand); }

    T* GetOwner() const { return m_Execute.GetTarget(); }
    System::IThreadInvoker* GetInvoker() const { return m_AsyncCommand.GetInvoker(); }

private:
    // The posted run, on the invoker's thread.
    void RunPosted() { m_RunState.Run(m_Execute); }
    void OnOwnerEnabledChanged() { m_EnabledChangedEvent.Notify(); }

    CActionInfo m_Info;
    System::TAsyncCommand<TConstAsyncActionWrapper> m_AsyncCommand;
    Core::TCommand<T> m_Execute;
    TMemberFunctionCaller<T, bool> m_Query;
    TMemberFunctionCaller<T, Core::IEventProvider&> m_EventGetter;
    Core::CEventProvider m_EnabledChangedEvent;
    Core::TCommand<TConstAsyncActionWrapper> m_Relay;
    CActionRunState m_RunState;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
