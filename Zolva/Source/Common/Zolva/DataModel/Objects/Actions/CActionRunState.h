#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"

#include <cstdint>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The running state that every action keeps: a depth of executions in progress and the running-changed event,
// notified when the depth leaves 0 (IsRunning true) and when it returns to 0 (IsRunning false). A command that
// runs its own action again nests: the inner run notifies nothing.
//
// The action that holds the state may be destroyed by the command it runs (or by a running-changed listener):
// Run then returns false at once without touching the destroyed state, and the outer runs do the same.
//
// Not synchronised: one thread (the action's). Not copyable. Member of the action.
class CActionRunState
{
public:
    CActionRunState();
    // Tells the runs in progress that the state is gone.
    ~CActionRunState();

    CActionRunState(const CActionRunState&) = delete;
    CActionRunState& operator=(const CActionRunState&) = delete;

    bool IsRunning() const { return m_Depth > 0; }
    Core::IEventProvider& GetRunningChangedEvent() { return m_RunningChangedEvent; }

    // Increments the depth (notifying when it left 0), runs the command, decrements the depth (notifying when it
    // is back to 0). False when the state was destroyed meanwhile; the caller then returns at once.
    bool Run(Core::ICommand& command);

private:
    Core::CEventProvider m_RunningChangedEvent;
    std::int32_t m_Depth;
    // The flag of the innermost run in progress, set by the destructor; null when nothing runs.
    bool* m_pDestroyed;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
