#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/DataModel/Objects/Actions/CActionInfo.h"
#include "Zolva/DataModel/Objects/Actions/CActionRunState.h"
#include "Zolva/DataModel/Objects/Actions/IConstActionWrapper.h"

#include <cstdint>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The general action: runs a command (owned or not, possibly none) while enabled, with a descriptor that callers
// fill through GetInfo. Starts enabled, not running, unnamed and without icon.
//
// Running: IsRunning is true while Execute calls are under way; a command that executes its own action again nests,
// and only the outermost call notifies the running-changed event (at its start, with IsRunning true, and at its
// end, with IsRunning false). A disabled action, or one without command, does nothing and notifies nothing. The
// command may destroy the action (CActionRunState).
//
// Not synchronised: executed and configured on one thread at a time (the editor's thread for widgets and menus).
// Not copyable.
class CAction : public virtual IConstActionWrapper
{
public:
    explicit CAction(Core::ICommand* command = nullptr, bool owned = false);
    // Deletes an owned command.
    ~CAction() override;

    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    bool IsRunning() const override;
    Core::IEventProvider& GetRunningChangedEvent() override;
    IActionInfo& GetInfo() override;
    // Notifies the enable-changed event when the flag changes.
    void SetEnabled(bool enabled) override;
    void Execute() override;
    // Deletes an owned command; the action then has none and does nothing when executed.
    void Disconnect() override;

    // Replaces the command (null for none); the current one is deleted when it is owned and differs from the new
    // one.
    void SetCommand(Core::ICommand* command, bool owned);
    Core::ICommand* GetCommand() { return m_Command.Get(); }

private:
    CActionInfo m_Info;
    Core::TOwnership<Core::ICommand> m_Command;
    Core::CEventProvider m_EnabledChangedEvent;
    CActionRunState m_RunState;
    bool m_Enabled;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
