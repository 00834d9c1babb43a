#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/DataModel/IDisconnectAndPause.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"

#include <memory>

namespace Zolva {
namespace Core {
class IEventProvider;
}
namespace System {
class IThreadInvoker;
}
namespace DataModel {
namespace Objects {
class IConstAction;
}
} // namespace DataModel
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

class ISkinUI;

// Runs a model action whenever an event of the model fires (a timer's tick, an object's ".value_changed", any event
// of the skin model). The trigger is the listener it registers with its event provider: every notification calls
// Execute, the firing.
//
// Firing: while paused the firing is only remembered (one pending firing however many arrive) and runs once when
// the pause ends. While the skin user interface is captured (a gesture is under way), the firing holds one capture
// level of it until its run has ended, so that the skin's end of gesture comes only after the actions of the
// firings made during the gesture, asynchronous ones included. An asynchronous trigger posts its run (RunAction) to
// the thread invoker; otherwise it runs at once. The run executes the action unless a condition is set and reads 0
// or NaN at that moment (for an asynchronous trigger: when the posted run executes, not when the event fired).
//
// A posted run reaches only a trigger that still exists: it holds a token that the trigger revokes when it is
// destroyed (the invoker cannot withdraw a post); the trigger must therefore be destroyed on the invoker's thread,
// or while none of its posted runs executes. Disconnect stops listening, forgets the action, disconnects the
// condition and gives back every capture level the trigger still holds, so that a skin never stays captured by a
// trigger whose posted runs are held back or dropped.
//
// Ownership: the skin model owns the trigger and disconnects it before deleting it; the event provider, the action,
// the skin user interface and the invoker are not owned. The condition is shared by the triggers of one model
// element and freed with the last of them. Threads: Execute runs on the thread that notifies the provider, a posted
// run on the invoker's thread; no lock.
class CActionTrigger : public virtual DataModel::IDisconnectAndPause, public virtual Core::ICommand
{
public:
    // A read-only parameter whose value decides whether a run executes the action; disconnected with the trigger.
    typedef DataModel::TIConstCaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo> Condition;

    // Not paused, synchronous, unconnected, no condition. Either may be null: without an invoker an asynchronous
    // trigger runs at once, without a skin user interface no capture level is held.
    CActionTrigger(System::IThreadInvoker* invoker, ISkinUI* skinUI);
    CActionTrigger(const CActionTrigger&) = delete;
    CActionTrigger& operator=(const CActionTrigger&) = delete;

    // Stops listening to the former provider (null: none), then listens to the new one.
    void SetEventProvider(Core::IEventProvider* provider);
    // The action a run executes (null: none).
    void SetAction(DataModel::Objects::IConstAction* action);
    // Drops this trigger's share of the previous condition, then keeps the given one (null: none).
    void SetCondition(const std::shared_ptr<Condition>& condition);
    void SetAsync(bool async);

    // Removes the listener from the provider, forgets the action, disconnects the condition (which stays) and gives
    // back the capture levels the trigger still holds. The flags keep their values; a disconnected trigger still
    // fires when called, without an action to run.
    void Disconnect() override;
    // Revokes the token of the runs still posted and drops the share of the condition. Neither the provider nor the
    // skin user interface is touched: the owner disconnects the trigger first.
    ~CActionTrigger() override;
    // Pausing holds firings back; resuming with a pending firing fires once.
    void Pause(bool paused) override;
    // The firing (the listener's entry point).
    void Execute() override;

    // The second half of a firing: while paused it only remembers the firing; otherwise it runs the action (when
    // the condition allows). In both cases it gives back the capture level its firing took. The action may destroy
    // the trigger (its owner disconnects it first); the run then ends without touching it.
    void RunAction();

    bool IsPaused() const { return m_Paused; }
    bool IsPending() const { return m_Pending; }
    bool IsAsync() const { return m_Async; }
    // The number of capture levels the trigger holds on the skin user interface.
    int GetCaptureHolds() const { return m_CaptureHolds; }
    Core::IEventProvider* GetEventProvider() const { return m_pEventProvider; }
    DataModel::Objects::IConstAction* GetAction() const { return m_pAction; }
    Condition* GetCondition() const { return m_pCondition.get(); }

private:
    void ReleaseCaptureHold();

    Core::IEventProvider* m_pEventProvider;
    DataModel::Objects::IConstAction* m_pAction;
    bool m_Paused;
    bool m_Pending;
    bool m_Async;
    System::IThreadInvoker* m_pInvoker;
    std::shared_ptr<Condition> m_pCondition;
    ISkinUI* m_pSkinUI;
    int m_CaptureHolds;
    // What the posted runs, and a run whose action takes the trigger down, reach: this trigger, or null once it is
    // destroyed.
    std::shared_ptr<CActionTrigger*> m_pRunToken;
};

} // namespace AppEngine
} // namespace Zolva
